#pragma once
// Where the keys take the viewer among the menus it shows. Beside going on
// to the next menu, a sysop goes back, to the first or the last, to a level
// (its digits, then Enter) and to a kind of menu: d for the file areas
// (DIRS), m for the conferences (MSG), o for the doors (DOOR), of the level
// shown, or of the level typed just before (20m is MSG20.BBS).
//
//   next       any key not named below (Space, Enter, n, Down, Right, Page Down)
//   previous   p, Backspace, Up, Left, Page Up
//   first      g, Home            last   G, End
//   a level    its digits, then Enter (Backspace takes a digit back,
//              any other key forgets them)
//   a kind     d, m, o, after digits of a level or not
//   quit       q
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "view/menu_directory.hpp"
#include "view/viewer_keys.hpp"

namespace zedar {

// What the name of a shown file says of it; a file named as no menu
// (a copy named OLD.TXT) has neither.
struct MenuPlace {
    std::optional<MenuKind> kind;
    std::optional<long long> level;

    bool operator==(const MenuPlace&) const = default;
};

MenuPlace menu_place(const std::filesystem::path& path);

enum class MoveType { stay, next, previous, first, last, level, kind, quit };

struct Move {
    MoveType type = MoveType::stay;
    MenuKind kind = MenuKind::file_areas;  // for MoveType::kind
    // The level typed; for MoveType::kind without one, the level shown.
    std::optional<long long> level;

    bool operator==(const Move&) const = default;
};

// A move of no kind and no level: next, previous, first, last, stay, quit.
inline Move move_of(MoveType type) { return Move{.type = type, .kind = MenuKind::file_areas, .level = std::nullopt}; }

// The keys in the order they are typed: digits make a level for the key
// that follows them.
class KeyReader {
public:
    Move read(const Key& key);
    // The digits typed so far, empty when none.
    const std::string& typed_level() const { return digits_; }

private:
    std::string digits_;
};

// The menu a move leads to from the one at `current`: the nearest one in
// the move's direction that `usable` accepts (a file that is no menu is
// passed over). Nothing when there is none, and for stay and quit.
std::optional<std::size_t> move_target(const std::vector<MenuPlace>& places, std::size_t current, const Move& move,
                                       const std::function<bool(std::size_t)>& usable);

// For the status row when a jump finds no menu: "no MSG menu of level 25".
std::string no_menu_note(const Move& move, const MenuPlace& shown);

}  // namespace zedar
