// The keys in the bytes a terminal sends: characters, the controls of
// Enter, Escape and Backspace, and the sequences of the moving keys in the
// forms the common terminals send them, several keys in one read included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "view/viewer_keys.hpp"

namespace zedar {
namespace {

// Checks how terminal_keys splits one read from a terminal into keys. Each case pairs the raw
// bytes with the keys expected of them, built by character and named. The single test compares the
// two vectors whole, so the order and the number of keys count as much as their names. The last
// lambda turns a case's name into the test's name, so names must be unique and made of letters and
// digits.
Key character(char c) { return Key{.name = KeyName::character, .character = c}; }
Key named(KeyName name) { return Key{.name = name, .character = 0}; }

struct BytesCase {
    const char* name;
    // Built from a literal, so it ends at the first zero byte. A hex escape takes in as many hex
    // digits as follow it: after \x1b an O, [ or x is fine, but a digit or a letter from a to f
    // would be swallowed.
    std::string bytes;
    std::vector<Key> keys;
};

// googletest finds this by the argument's namespace and prints the name in place of raw control
// bytes.
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class TerminalKeys : public ::testing::TestWithParam<BytesCase> {};

TEST_P(TerminalKeys, AreTold) { EXPECT_EQ(terminal_keys(GetParam().bytes), GetParam().keys); }

// Sequences are taken whole: the seven bytes of SequencesTogether give three keys, and Up with
// parameters is one other key, neither Up nor a run of characters.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TerminalKeys,
    ::testing::Values(
        BytesCase{"Letter", "q", {character('q')}}, BytesCase{"CapitalLetter", "G", {character('G')}},
        BytesCase{"Digit", "7", {character('7')}}, BytesCase{"Space", " ", {named(KeyName::other)}},
        BytesCase{"ByteAbove127", "\x81", {named(KeyName::other)}},
        BytesCase{"CtrlA", "\x01", {named(KeyName::other)}}, BytesCase{"EnterAsCr", "\r", {named(KeyName::enter)}},
        BytesCase{"EnterAsLf", "\n", {named(KeyName::enter)}},
        BytesCase{"KeypadEnter", "\x1bOM", {named(KeyName::enter)}},
        BytesCase{"Escape", "\x1b", {named(KeyName::escape)}},
        BytesCase{"BackspaceAsDel", "\x7f", {named(KeyName::backspace)}},
        BytesCase{"BackspaceAsCtrlH", "\b", {named(KeyName::backspace)}},
        BytesCase{"Up", "\x1b[A", {named(KeyName::up)}}, BytesCase{"UpInApplicationMode", "\x1bOA", {named(KeyName::up)}},
        BytesCase{"Down", "\x1b[B", {named(KeyName::down)}}, BytesCase{"Right", "\x1b[C", {named(KeyName::right)}},
        BytesCase{"Left", "\x1bOD", {named(KeyName::left)}}, BytesCase{"PageUp", "\x1b[5~", {named(KeyName::page_up)}},
        BytesCase{"PageDown", "\x1b[6~", {named(KeyName::page_down)}},
        BytesCase{"HomeOfXterm", "\x1b[H", {named(KeyName::home)}},
        BytesCase{"HomeOfTheLinuxConsole", "\x1b[1~", {named(KeyName::home)}},
        BytesCase{"HomeOfRxvt", "\x1b[7~", {named(KeyName::home)}},
        BytesCase{"HomeInApplicationMode", "\x1bOH", {named(KeyName::home)}},
        BytesCase{"EndOfXterm", "\x1b[F", {named(KeyName::end)}},
        BytesCase{"EndOfTheLinuxConsole", "\x1b[4~", {named(KeyName::end)}},
        BytesCase{"EndOfRxvt", "\x1b[8~", {named(KeyName::end)}},
        BytesCase{"F1", "\x1bOP", {named(KeyName::other)}},
        BytesCase{"ShiftUpWithParameters", "\x1b[1;2A", {named(KeyName::other)}},
        BytesCase{"Delete", "\x1b[3~", {named(KeyName::other)}},
        BytesCase{"AltAndALetter", "\x1bx", {named(KeyName::other)}},
        BytesCase{"TypedQuickly", "20m", {character('2'), character('0'), character('m')}},
        BytesCase{"SequencesTogether", "\x1b[B\x1b[Bq", {named(KeyName::down), named(KeyName::down), character('q')}},
        BytesCase{"CutShortSequence", "\x1b[5", {named(KeyName::other)}}),
    [](const ::testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
