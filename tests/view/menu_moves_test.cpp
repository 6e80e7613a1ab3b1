// Where the viewer's keys lead: the moves keys make, digits of a level
// included, and the menu each move reaches in a list of menus, passing
// over the files that are no menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "view/menu_moves.hpp"

namespace zedar {
namespace {

// The cases below spell out key presses with this and named(), and expected moves with kind_move,
// level_move and move_of. Keys are first turned into moves by a KeyReader, then moves into an
// index in a list of menus by move_target, and last a move that found nothing into a note for the
// user. Each stage is tested by its own table, so a change to what a Move holds touches all three.
Key character(char c) { return Key{.name = KeyName::character, .character = c}; }
Key named(KeyName name) { return Key{.name = name, .character = 0}; }

// Without a level the move means the level of the menu now shown. From index 3, a level 20 menu,
// kind_move(MenuKind::doors) leads to DOOR20.BBS, while kind_move(MenuKind::conferences, 10) leads
// to level 10 from anywhere.
Move kind_move(MenuKind kind, std::optional<long long> level = std::nullopt) {
    return Move{.type = MoveType::kind, .kind = kind, .level = level};
}
// The kind is only a filler here and does not narrow the search: when DIRS20 is no menu,
// level_move(20) is expected to land on MSG20.
Move level_move(long long level) { return Move{.type = MoveType::level, .kind = MenuKind::file_areas, .level = level}; }

// --- keys to moves -----------------------------------------------------------

struct KeysCase {
    // Serves as the test's name as well, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // Pressed in this order on one reader. The moves of all but the last key are dropped, so a
    // case that cares about an earlier move needs a row of its own.
    std::vector<Key> keys;
    Move last_move;      // what the last key asks for
    std::string typed;   // the digits still typed after it
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class KeysMakeMoves : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeysMakeMoves, TheLastKeysMove) {
    // One reader takes all the keys of a case, because the digits typed so far live in it between
    // calls. For 2, 5, Backspace, 0, Enter the typed level runs "2", "25", "2", "20", and Enter
    // then gives level 20 and leaves it empty.
    KeyReader reader;
    Move move;
    for (const Key& key : GetParam().keys) move = reader.read(key);
    EXPECT_EQ(move, GetParam().last_move);
    EXPECT_EQ(reader.typed_level(), GetParam().typed);
}

// Many keys mean something else once digits are typed. Enter goes to the level instead of on,
// Backspace removes a digit instead of going back, and Escape or an unnamed letter drops the
// digits and stays, so that only the next press moves. A kind letter uses the digits up as its
// level, whereas q quits and leaves them standing. Digits after the ninth are ignored: eleven
// presses still leave "123456789".
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysMakeMoves,
    ::testing::Values(
        KeysCase{"SpaceGoesOn", {named(KeyName::other)}, move_of(MoveType::next), ""},
        KeysCase{"EnterGoesOn", {named(KeyName::enter)}, move_of(MoveType::next), ""},
        KeysCase{"NGoesOn", {character('n')}, move_of(MoveType::next), ""},
        KeysCase{"AnUnnamedLetterGoesOn", {character('x')}, move_of(MoveType::next), ""},
        KeysCase{"DownGoesOn", {named(KeyName::down)}, move_of(MoveType::next), ""},
        KeysCase{"PageDownGoesOn", {named(KeyName::page_down)}, move_of(MoveType::next), ""},
        KeysCase{"EscapeGoesOn", {named(KeyName::escape)}, move_of(MoveType::next), ""},
        KeysCase{"PGoesBack", {character('p')}, move_of(MoveType::previous), ""},
        KeysCase{"UpGoesBack", {named(KeyName::up)}, move_of(MoveType::previous), ""},
        KeysCase{"LeftGoesBack", {named(KeyName::left)}, move_of(MoveType::previous), ""},
        KeysCase{"PageUpGoesBack", {named(KeyName::page_up)}, move_of(MoveType::previous), ""},
        KeysCase{"BackspaceGoesBack", {named(KeyName::backspace)}, move_of(MoveType::previous), ""},
        KeysCase{"SmallGIsTheFirst", {character('g')}, move_of(MoveType::first), ""},
        KeysCase{"HomeIsTheFirst", {named(KeyName::home)}, move_of(MoveType::first), ""},
        KeysCase{"CapitalGIsTheLast", {character('G')}, move_of(MoveType::last), ""},
        KeysCase{"EndIsTheLast", {named(KeyName::end)}, move_of(MoveType::last), ""},
        KeysCase{"QQuits", {character('q')}, move_of(MoveType::quit), ""},
        KeysCase{"CapitalQQuits", {character('Q')}, move_of(MoveType::quit), ""},
        KeysCase{"DIsTheFileAreas", {character('d')}, kind_move(MenuKind::file_areas), ""},
        KeysCase{"MIsTheConferences", {character('M')}, kind_move(MenuKind::conferences), ""},
        KeysCase{"OIsTheDoors", {character('o')}, kind_move(MenuKind::doors), ""},
        KeysCase{"ADigitIsTyped", {character('2')}, move_of(MoveType::stay), "2"},
        KeysCase{"LevelThenEnter", {character('2'), character('0'), named(KeyName::enter)}, level_move(20), ""},
        KeysCase{"LeadingZeros", {character('0'), character('1'), character('0'), named(KeyName::enter)},
                 level_move(10), ""},
        KeysCase{"LevelZero", {character('0'), named(KeyName::enter)}, level_move(0), ""},
        KeysCase{"LevelThenKind", {character('2'), character('0'), character('m')},
                 kind_move(MenuKind::conferences, 20), ""},
        KeysCase{"BackspaceTakesADigitBack", {character('2'), character('5'), named(KeyName::backspace)},
                 move_of(MoveType::stay), "2"},
        KeysCase{"BackspaceThenAnotherDigit",
                 {character('2'), character('5'), named(KeyName::backspace), character('0'), named(KeyName::enter)},
                 level_move(20), ""},
        KeysCase{"BackspaceOfTheLastDigitThenBackspaceGoesBack",
                 {character('2'), named(KeyName::backspace), named(KeyName::backspace)}, move_of(MoveType::previous),
                 ""},
        KeysCase{"AnOtherKeyForgetsTheLevel", {character('2'), named(KeyName::escape)}, move_of(MoveType::stay), ""},
        KeysCase{"AfterForgettingEnterGoesOn", {character('2'), character('x'), named(KeyName::enter)},
                 move_of(MoveType::next), ""},
        KeysCase{"QQuitsWhileALevelIsTyped", {character('2'), character('q')}, move_of(MoveType::quit), "2"},
        KeysCase{"NineDigitsAtMost",
                 {character('1'), character('2'), character('3'), character('4'), character('5'), character('6'),
                  character('7'), character('8'), character('9'), character('0'), character('1')},
                 move_of(MoveType::stay), "123456789"}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

// --- moves to menus ----------------------------------------------------------

// The menus of two levels, a menu of no level and a file named as no menu;
// the names a file list or a directory gives.
const std::vector<MenuPlace>& places() {
    // Built once, on the first call, and shared by all the cases through the reference returned,
    // so it has to stay constant.
    static const std::vector<MenuPlace> list = [] {
        std::vector<MenuPlace> made;
        // The order is fixed by the tables: TargetCase names these entries by index, from 0 for
        // DIRS10.BBS to 7 for OLD.TXT, so a new name belongs at the end, and even there it changes
        // what the "last" and "next" cases expect. The lower-case dirs20.bbs must count as a level
        // 20 file-area menu like the others.
        for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS", "dirs20.bbs", "MSG20.BBS", "DOOR20.BBS",
                                 "DIRS.BBS", "OLD.TXT"})
            made.push_back(menu_place(std::filesystem::path("DISPLAY") / name));
        return made;
    }();
    return list;
}

struct TargetCase {
    const char* name;
    // Index in places() of the menu now shown, from which next and previous count and whose level
    // a kind without one takes.
    std::size_t current;
    Move move;
    std::vector<std::size_t> no_menus;  // files that do not read as menus
    // Index in places() to go to, or nullopt when the move leads nowhere. Index 0 is a real
    // target, so the two must not be confused.
    std::optional<std::size_t> target;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class MoveTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(MoveTarget, IsTheNearestMenuOfTheMove) {
    const auto& c = GetParam();
    // Stands in for trying to load the file: an index is usable unless the case lists it. No file
    // is opened, so the paths in places() need not exist.
    const auto usable = [&c](std::size_t i) {
        return std::find(c.no_menus.begin(), c.no_menus.end(), i) == c.no_menus.end();
    };
    EXPECT_EQ(move_target(places(), c.current, c.move, usable), c.target);
}

// Next and previous search from the current entry and do not wrap round: from 5 with 6 and 7
// unusable there is no target. Level and kind search the whole list, so level 10 is reached
// backwards from 5. A kind keeps strictly to its level: from 0, with MSG10 unusable, the answer is
// nullopt and not MSG20 at 4. From OLD.TXT, which has no level, only DIRS.BBS at 6 matches the
// file areas.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTarget,
    ::testing::Values(
        TargetCase{"Next", 0, move_of(MoveType::next), {}, 1},
        TargetCase{"NextPassesOverANonMenu", 0, move_of(MoveType::next), {1, 2}, 3},
        TargetCase{"NextAfterTheLast", 7, move_of(MoveType::next), {}, std::nullopt},
        TargetCase{"NextWhenOnlyNonMenusFollow", 5, move_of(MoveType::next), {6, 7}, std::nullopt},
        TargetCase{"Previous", 4, move_of(MoveType::previous), {}, 3},
        TargetCase{"PreviousPassesOverANonMenu", 4, move_of(MoveType::previous), {3}, 2},
        TargetCase{"PreviousOfTheFirst", 0, move_of(MoveType::previous), {}, std::nullopt},
        TargetCase{"First", 5, move_of(MoveType::first), {}, 0},
        TargetCase{"FirstThatIsAMenu", 5, move_of(MoveType::first), {0}, 1},
        TargetCase{"LastIsAFileOfAnyName", 2, move_of(MoveType::last), {}, 7},
        TargetCase{"LastThatIsAMenu", 2, move_of(MoveType::last), {7}, 6},
        TargetCase{"LevelGoesToItsFirstMenu", 0, level_move(20), {}, 3},
        TargetCase{"LevelPassesOverANonMenu", 0, level_move(20), {3}, 4},
        TargetCase{"LevelBackwards", 5, level_move(10), {}, 0},
        TargetCase{"LevelNotShown", 0, level_move(30), {}, std::nullopt},
        TargetCase{"KindOfTheLevelShown", 3, kind_move(MenuKind::doors), {}, 5},
        TargetCase{"KindOfTheLevelShownBackwards", 5, kind_move(MenuKind::file_areas), {}, 3},
        TargetCase{"KindOfALevelTyped", 5, kind_move(MenuKind::conferences, 10), {}, 1},
        TargetCase{"KindThatIsNoMenu", 0, kind_move(MenuKind::conferences), {1}, std::nullopt},
        TargetCase{"KindOfNoLevel", 7, kind_move(MenuKind::file_areas), {}, 6},
        TargetCase{"KindMissingWithoutALevel", 6, kind_move(MenuKind::doors), {}, std::nullopt},
        TargetCase{"StayGoesNowhere", 3, move_of(MoveType::stay), {}, std::nullopt},
        TargetCase{"QuitGoesNowhere", 3, move_of(MoveType::quit), {}, std::nullopt}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(MoveTarget, FindsNothingInAnEmptyList) {
    // Accepts every index, so a result of nullopt can come only from the empty list. The current
    // index 0 is itself out of range there and must not be used to reach an entry.
    const auto usable = [](std::size_t) { return true; };
    EXPECT_EQ(move_target({}, 0, move_of(MoveType::first), usable), std::nullopt);
    EXPECT_EQ(move_target({}, 0, move_of(MoveType::last), usable), std::nullopt);
}

struct NoteCase {
    const char* name;
    Move move;
    // Level of the menu on the screen, nullopt for one such as DIRS.BBS. It matters only to a kind
    // move that carries no level of its own.
    std::optional<long long> shown_level;
    const char* note;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class NoMenuNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoMenuNote, NamesWhatWasLookedFor) {
    // The kind shown is the same for every case, so a DOOR or MSG in the expected note can only
    // have come from the move.
    const MenuPlace shown{.kind = MenuKind::file_areas, .level = GetParam().shown_level};
    EXPECT_EQ(no_menu_note(GetParam().move, shown), GetParam().note);
}

// A typed level wins over the shown one: with 10 on the screen and 25 typed, the note says 25. A
// level move names no kind, although level_move fills one in.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoMenuNote,
    ::testing::Values(NoteCase{"Level", level_move(30), 10, "no menu of level 30"},
                      NoteCase{"KindOfTheLevelShown", kind_move(MenuKind::doors), 10, "no DOOR menu of level 10"},
                      NoteCase{"KindOfALevelTyped", kind_move(MenuKind::conferences, 25), 10,
                               "no MSG menu of level 25"},
                      NoteCase{"KindOfNoLevel", kind_move(MenuKind::file_areas), std::nullopt,
                               "no DIRS menu without a level"}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
