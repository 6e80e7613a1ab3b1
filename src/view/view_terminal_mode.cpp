#include <filesystem>
#include <memory>
#include <optional>

#include "pc/terminal.hpp"
#include "view/menu_directory.hpp"
#include "view/menu_loading.hpp"
#include "view/menu_moves.hpp"
#include "view/raw_keyboard.hpp"
#include "view/status_row.hpp"
#include "view/terminal_viewer.hpp"
#include "view/view_modes.hpp"
#include "view/view_program.hpp"

namespace zedar {
namespace {

struct ViewItem {
    std::string label;  // as the command line or the directory gave it
    std::filesystem::path path;
};

// The files to show; a directory stands for its menu files in reading order.
std::vector<ViewItem> view_items(const std::vector<std::string>& names, ViewMessages& messages) {
    std::vector<ViewItem> items;
    for (const auto& name : names) {
        std::error_code error;
        if (!std::filesystem::is_directory(name, error)) {
            items.push_back(ViewItem{.label = name, .path = name});
            continue;
        }
        const auto menus = find_menu_files(name, error);
        if (error) {
            messages.say(name, "cannot read the directory: " + error.message());
        } else if (menus.empty()) {
            messages.say(name, "no menu files (DIRS*.BBS, MSG*.BBS, DOOR*.BBS) in it");
        }
        for (const auto& menu : menus) {
            items.push_back(ViewItem{.label = menu.path.string(), .path = menu.path});
        }
    }
    return items;
}

// The files to show, each read when it is about to be shown or passed: a
// file that is no menu says why once, and is passed over from then on.
class MenuList {
public:
    MenuList(std::vector<ViewItem> items, ViewMessages& messages)
        : items_(std::move(items)), states_(items_.size(), State::unread), messages_(messages) {
        for (const auto& item : items_) places_.push_back(menu_place(item.path));
    }

    std::size_t count() const { return items_.size(); }
    const std::vector<MenuPlace>& places() const { return places_; }
    const std::string& label(std::size_t i) const { return items_[i].label; }

    // Whether the file reads as a menu. The bytes of the last one read are
    // kept for bytes(), so that going on to the next menu reads it once.
    bool usable(std::size_t i) {
        if (states_[i] == State::unread) read(i);
        return states_[i] == State::menu;
    }

    // The menu's bytes, or nothing when it is no longer one.
    std::optional<std::string> bytes(std::size_t i) {
        if (kept_ != i) read(i);
        if (states_[i] != State::menu) return std::nullopt;
        return kept_bytes_;
    }

private:
    enum class State { unread, menu, no_menu };

    void read(std::size_t i) {
        MenuLoad load = load_menu_file(items_[i].path);
        kept_.reset();
        if (!load.ok()) {
            states_[i] = State::no_menu;
            messages_.say(items_[i].label, load.problem);
            return;
        }
        states_[i] = State::menu;
        kept_ = i;
        kept_bytes_ = std::move(load.bytes);
    }

    std::vector<ViewItem> items_;
    std::vector<MenuPlace> places_;
    std::vector<State> states_;
    std::optional<std::size_t> kept_;
    std::string kept_bytes_;
    ViewMessages& messages_;
};

// For a terminal that would show the drawing as a stream of escape sequences:
// why, and the two ways of seeing the menus that need no such terminal.
std::string cannot_draw_problem(const std::string& why) {
    return "the terminal cannot place the cursor to draw menus (" + why +
           "); zedar-view --ans FILE writes a menu as ANSI art, zedar-view --html DIRECTORY every menu as a web page";
}

// The menu shown, then a key. A stop in between (Ctrl-Z, fg) lets the shell
// write on the screen: the menu is drawn again before the wait goes on.
KeyWait wait_for_key(TerminalViewer& viewer, RawKeyboard& keyboard) {
    for (;;) {
        const int continues = continued_count();
        viewer.present();
        const KeyWait answer = keyboard.wait_for_key(continues);
        if (answer.end != WaitEnd::continued) return answer;
    }
}

// The status row's prompt while the viewer waits on a menu.
std::string prompt(const KeyReader& keys, const std::string& note) {
    if (!keys.typed_level().empty()) return "level " + keys.typed_level() + ": Enter, or d/m/o for DIRS/MSG/DOOR";
    if (!note.empty()) return note;
    return std::string(key_legend);
}

// Waits on the menu shown until a key moves to another menu: its place in
// the list, or nothing to quit. A key that moves nowhere leaves the menu
// shown, with the status row saying why a jump found no menu.
std::optional<std::size_t> chosen_menu(MenuList& menus, std::size_t current, TerminalViewer& viewer,
                                       RawKeyboard& keyboard, KeyReader& keys, const std::string& bytes) {
    const auto usable = [&menus](std::size_t i) { return menus.usable(i); };
    const int number = static_cast<int>(current) + 1;
    const int count = static_cast<int>(menus.count());
    std::string note;
    for (;;) {
        viewer.show(bytes, status_text(menus.label(current), number, count, prompt(keys, note)));
        const KeyWait answer = wait_for_key(viewer, keyboard);
        const Move move = answer.end == WaitEnd::key ? keys.read(answer.key) : move_of(MoveType::quit);
        if (move.type == MoveType::quit) return std::nullopt;
        if (const auto target = move_target(menus.places(), current, move, usable)) return target;
        const bool jump = move.type == MoveType::level || move.type == MoveType::kind;
        note = jump ? no_menu_note(move, menus.places()[current]) : std::string();
    }
}

// Shows the menus from the first, moving as the keys say; without keys, one
// after the other. Reaching the last menu ends the showing, as a run of the
// preview ends on its last.
void show_menus(MenuList& menus, TerminalViewer& viewer, RawKeyboard* keyboard) {
    const auto usable = [&menus](std::size_t i) { return menus.usable(i); };
    const auto next_after = [&](std::size_t i) {
        return move_target(menus.places(), i, move_of(MoveType::next), usable);
    };
    KeyReader keys;
    std::optional<std::size_t> current = move_target(menus.places(), 0, move_of(MoveType::first), usable);
    while (current) {
        const auto bytes = menus.bytes(*current);
        const auto next = next_after(*current);
        if (!bytes) {  // no longer a menu since it was first read
            current = next;
            continue;
        }
        if (!keyboard || !next) {
            viewer.show(*bytes, status_text(menus.label(*current), static_cast<int>(*current) + 1,
                                            static_cast<int>(menus.count()), ""));
            current = next;
            continue;
        }
        current = chosen_menu(menus, *current, viewer, *keyboard, keys, *bytes);
        if (!current) {
            // Quit: the menu stays, the last row is left to the shell.
            viewer.clear_status();
        }
    }
}

}  // namespace

int view_on_terminal(const std::vector<std::string>& names) {
    const bool drawing_on_terminal = is_terminal(1);
    if (const std::string why = drawing_on_terminal ? why_terminal_cannot_draw(1) : ""; !why.empty()) {
        ViewMessages messages(false);
        messages.say("", cannot_draw_problem(why));
        return view_exit_bad_input;
    }
    ViewMessages messages(drawing_on_terminal && is_terminal(2));
    MenuList menus(view_items(names, messages), messages);
    // Keys are waited for only where the menus are seen: into a pager
    // (zedar-view DISPLAY | less -R) the pager needs the keys itself.
    std::unique_ptr<RawKeyboard> keyboard;
    if (drawing_on_terminal && is_terminal(0)) {
        keyboard = std::make_unique<RawKeyboard>(0);
        if (!keyboard->active()) keyboard.reset();
    }
    {
        TerminalViewer viewer(standard_viewer_output());
        show_menus(menus, viewer, keyboard.get());
        viewer.finish();
    }
    keyboard.reset();
    messages.release();
    return messages.any() ? view_exit_bad_input : view_exit_shown;
}

}  // namespace zedar
