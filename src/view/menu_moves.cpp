/*
 * Turns typed keys into moves and finds the menu each move leads to. KeyReader::read gathers
 * digits in digits_ until another key uses or drops them, so keys must reach it in typed order.
 * move_target then searches the list of places for the move, and gives nothing when no usable menu
 * fits, which no_menu_note can put into words for a level or kind jump.
 */
#include "view/menu_moves.hpp"

namespace zedar {
namespace {

// A level of more digits than any security level has is not typed on.
constexpr std::size_t max_level_digits = 9;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Capitals count as small letters here, unlike g and G, which plain_move tells apart.
std::optional<MenuKind> kind_of_letter(char c) {
    switch (lower(c)) {
        case 'd': return MenuKind::file_areas;
        case 'm': return MenuKind::conferences;
        case 'o': return MenuKind::doors;
        default: return std::nullopt;
    }
}

bool is_character(const Key& key, char c) { return key.name == KeyName::character && key.character == c; }

// A key with no digits typed before it.
Move plain_move(const Key& key) {
    if (is_character(key, 'q') || is_character(key, 'Q')) return move_of(MoveType::quit);
    switch (key.name) {
        case KeyName::backspace:
        case KeyName::up:
        case KeyName::left:
        case KeyName::page_up: return move_of(MoveType::previous);
        case KeyName::home: return move_of(MoveType::first);
        case KeyName::end: return move_of(MoveType::last);
        case KeyName::character: break;
        default: return move_of(MoveType::next);
    }
    switch (key.character) {
        case 'p':
        case 'P': return move_of(MoveType::previous);
        case 'g': return move_of(MoveType::first);
        case 'G': return move_of(MoveType::last);
        default: break;
    }
    // The empty level leaves the choice to move_target, which takes the level of the menu shown.
    if (const auto kind = kind_of_letter(key.character)) return Move{.type = MoveType::kind, .kind = *kind, .level = std::nullopt};
    return move_of(MoveType::next);
}

const char* kind_prefix(MenuKind kind) {
    switch (kind) {
        case MenuKind::file_areas: return "DIRS";
        case MenuKind::conferences: return "MSG";
        case MenuKind::doors: return "DOOR";
    }
    return "";
}

}  // namespace

MenuPlace menu_place(const std::filesystem::path& path) {
    const auto name = menu_file_name(path);
    if (!name) return {};
    return MenuPlace{.kind = name->kind, .level = name->level};
}

Move KeyReader::read(const Key& key) {
    const bool digit = key.name == KeyName::character && is_digit(key.character);
    // Digits waiting in digits_ change what the next key means, so plain_move gets a key only when
    // there are none.
    if (digits_.empty() && !digit) return plain_move(key);
    if (digit) {
        // A tenth digit is dropped without a sign, and the nine before it stay.
        if (digits_.size() < max_level_digits) digits_ += key.character;
        return move_of(MoveType::stay);
    }
    // At least one digit is held here, because a key other than a digit with none held has
    // returned above; pop_back needs that.
    if (key.name == KeyName::backspace) {
        digits_.pop_back();
        return move_of(MoveType::stay);
    }
    if (is_character(key, 'q') || is_character(key, 'Q')) return move_of(MoveType::quit);
    // Nine digits give at most 999999999, so stoll cannot overflow; leading zeros vanish, 020
    // being level 20.
    const long long level = std::stoll(digits_);
    digits_.clear();
    if (key.name == KeyName::enter) return Move{.type = MoveType::level, .kind = MenuKind::file_areas, .level = level};
    if (key.name == KeyName::character) {
        if (const auto kind = kind_of_letter(key.character)) {
            return Move{.type = MoveType::kind, .kind = *kind, .level = level};
        }
    }
    // A key such as n or Down after digits only drops them; it does not also move to another menu.
    return move_of(MoveType::stay);
}

std::optional<std::size_t> move_target(const std::vector<MenuPlace>& places, std::size_t current, const Move& move,
                                       const std::function<bool(std::size_t)>& usable) {
    const auto first_from = [&](std::size_t start, const std::function<bool(const MenuPlace&)>& wanted)
        -> std::optional<std::size_t> {
        for (std::size_t i = start; i < places.size(); ++i)
            if (wanted(places[i]) && usable(i)) return i;
        return std::nullopt;
    };
    const auto last_before = [&](std::size_t end) -> std::optional<std::size_t> {
        // The test comes before the decrement, so end itself is left out, index 0 is still tried
        // and the unsigned index stops there: an end of 2 tries 1, then 0.
        for (std::size_t i = end; i-- > 0;)
            if (usable(i)) return i;
        return std::nullopt;
    };
    const auto any = [](const MenuPlace&) { return true; };
    switch (move.type) {
        // From the last place the search starts at places.size() and finds nothing; it does not
        // wrap round to the first.
        case MoveType::next: return first_from(current + 1, any);
        case MoveType::previous: return last_before(current);
        case MoveType::first: return first_from(0, any);
        case MoveType::last: return last_before(places.size());
        case MoveType::level:
            // With menus of several kinds at one level, the first in the list wins.
            return first_from(0, [&](const MenuPlace& place) { return place.kind && place.level == move.level; });
        case MoveType::kind: {
            // With DIRS20 shown, m alone seeks MSG of level 20, while 25m seeks level 25. If the
            // place shown has no level either, both sides compare as empty and a menu of that kind
            // without a level matches.
            const auto level = move.level ? move.level : places[current].level;
            return first_from(0, [&](const MenuPlace& place) { return place.kind == move.kind && place.level == level; });
        }
        case MoveType::stay:
        case MoveType::quit: break;
    }
    return std::nullopt;
}

std::string no_menu_note(const Move& move, const MenuPlace& shown) {
    // A level move must carry its level, as those from KeyReader::read do, since it is
    // dereferenced unchecked.
    if (move.type == MoveType::level) return "no menu of level " + std::to_string(*move.level);
    // The same fallback as in move_target, so the note names the level that was sought when shown
    // is the place at current.
    const auto level = move.level ? move.level : shown.level;
    return std::string("no ") + kind_prefix(move.kind) + " menu " +
           (level ? "of level " + std::to_string(*level) : std::string("without a level"));
}

}  // namespace zedar
