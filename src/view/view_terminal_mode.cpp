#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "pc/terminal.hpp"
#include "pc/terminal_type.hpp"
#include "view/menu_directory.hpp"
#include "view/menu_loading.hpp"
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

struct LoadedItem {
    int number = 0;  // from 1, among all items
    std::string label;
    std::string bytes;
};

// The next item that reads as a menu; the ones before it say why they don't.
class ItemReader {
public:
    ItemReader(std::vector<ViewItem> items, ViewMessages& messages)
        : items_(std::move(items)), messages_(messages) {}

    int count() const { return static_cast<int>(items_.size()); }

    std::optional<LoadedItem> next() {
        while (position_ < items_.size()) {
            const auto& item = items_[position_++];
            MenuLoad load = load_menu_file(item.path);
            if (load.ok()) {
                return LoadedItem{.number = static_cast<int>(position_), .label = item.label,
                                  .bytes = std::move(load.bytes)};
            }
            messages_.say(item.label, load.problem);
        }
        return std::nullopt;
    }

private:
    std::vector<ViewItem> items_;
    std::size_t position_ = 0;
    ViewMessages& messages_;
};

std::string term_name() {
    const char* term = std::getenv("TERM");
    return term ? term : "";
}

// For a terminal that would show the drawing as a stream of escape sequences:
// the two ways of seeing the menus that need no such terminal.
std::string cannot_draw_problem() {
    const std::string term = term_name();
    return "the terminal cannot place the cursor to draw menus (" +
           (term.empty() ? std::string("TERM is not set") : "TERM=" + term) +
           "); zedar-view --ans FILE writes a menu as ANSI art, zedar-view --html DIRECTORY every menu as a web page";
}

// The menu shown, then a key. A stop in between (Ctrl-Z, fg) lets the shell
// write on the screen: the menu is drawn again before the wait goes on.
KeyWait wait_for_key(TerminalViewer& viewer, RawKeyboard& keyboard) {
    for (;;) {
        const int continues = continued_count();
        viewer.present();
        const KeyWait answer = keyboard.wait_for_key(continues);
        if (answer != KeyWait::continued) return answer;
    }
}

}  // namespace

int view_on_terminal(const std::vector<std::string>& names) {
    const bool drawing_on_terminal = is_terminal(1);
    if (drawing_on_terminal && !terminal_places_cursor(term_name(), terminfo_directories())) {
        ViewMessages messages(false);
        messages.say("", cannot_draw_problem());
        return view_exit_bad_input;
    }
    ViewMessages messages(drawing_on_terminal && is_terminal(2));
    ItemReader reader(view_items(names, messages), messages);
    // Keys are waited for only where the menus are seen: into a pager
    // (zedar-view DISPLAY | less -R) the pager needs the keys itself.
    std::unique_ptr<RawKeyboard> keyboard;
    if (drawing_on_terminal && is_terminal(0)) {
        keyboard = std::make_unique<RawKeyboard>(0);
    }
    const bool waits = keyboard && keyboard->active();
    {
        TerminalViewer viewer(standard_viewer_output());
        std::optional<LoadedItem> next = reader.next();
        while (next) {
            const LoadedItem current = std::move(*next);
            next = reader.next();
            const bool wait_here = waits && next.has_value();
            viewer.show(current.bytes, status_text(current.label, current.number, reader.count(), wait_here));
            if (wait_here && wait_for_key(viewer, *keyboard) == KeyWait::quit) {
                // Quit: the menu stays, the last row is left to the shell.
                viewer.clear_status();
                break;
            }
        }
        viewer.finish();
    }
    keyboard.reset();
    messages.release();
    return messages.any() ? view_exit_bad_input : view_exit_shown;
}

}  // namespace zedar
