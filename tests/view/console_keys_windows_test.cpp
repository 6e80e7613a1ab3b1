// The keys of the Windows console as the viewer tells them: a key press
// gives the character it types and its virtual-key code, and the moving
// keys, which type none, are told by their code.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "view/viewer_keys.hpp"

namespace zedar {
namespace {

// Each case is one key press and the Key that console_key must make of it. The test hands over
// character and virtual_key unchanged. The name becomes the suffix of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct ConsoleCase {
    const char* name;
    unsigned character;
    unsigned virtual_key;
    Key key;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

class ConsoleKeys : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleKeys, AreTold) {
    EXPECT_EQ(console_key(GetParam().character, GetParam().virtual_key), GetParam().key);
}

Key character(char c) { return Key{.name = KeyName::character, .character = c}; }
// The expected key holds 0 as its character even where the press types one, as Enter does with
// '\r'.
Key named(KeyName name) { return Key{.name = name, .character = 0}; }

// A letter's case must come from the character, since the virtual-key code is the capital for
// both: 'p' arrives with 'P' and stays 'p'. Space and 0xfc type a character too, yet are expected
// as KeyName::other.
INSTANTIATE_TEST_SUITE_P(
    Presses, ConsoleKeys,
    ::testing::Values(ConsoleCase{"Letter", 'p', 'P', character('p')},
                      ConsoleCase{"CapitalLetter", 'G', 'G', character('G')},
                      ConsoleCase{"Digit", '2', '2', character('2')},
                      ConsoleCase{"Space", ' ', VK_SPACE, named(KeyName::other)},
                      ConsoleCase{"Enter", '\r', VK_RETURN, named(KeyName::enter)},
                      ConsoleCase{"Escape", 0x1b, VK_ESCAPE, named(KeyName::escape)},
                      ConsoleCase{"Backspace", '\b', VK_BACK, named(KeyName::backspace)},
                      ConsoleCase{"Up", 0, VK_UP, named(KeyName::up)},
                      ConsoleCase{"Down", 0, VK_DOWN, named(KeyName::down)},
                      ConsoleCase{"Left", 0, VK_LEFT, named(KeyName::left)},
                      ConsoleCase{"Right", 0, VK_RIGHT, named(KeyName::right)},
                      ConsoleCase{"PageUp", 0, VK_PRIOR, named(KeyName::page_up)},
                      ConsoleCase{"PageDown", 0, VK_NEXT, named(KeyName::page_down)},
                      ConsoleCase{"Home", 0, VK_HOME, named(KeyName::home)},
                      ConsoleCase{"End", 0, VK_END, named(KeyName::end)},
                      ConsoleCase{"F1", 0, VK_F1, named(KeyName::other)},
                      ConsoleCase{"LetterBeyondAscii", 0xfc, 0xba, named(KeyName::other)}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
