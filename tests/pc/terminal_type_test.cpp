// Whether the viewer may draw on the terminal TERM names: by the name for the
// terminals that are known not to place the cursor, otherwise by the
// terminal's compiled terminfo entry, built here in both of its formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pc/terminal_type.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

// Both magics are octal: put_short turns 0432 (0x11A) into the bytes 1A 01, and 01036 (0x21E) into
// 1E 02.
constexpr std::uint16_t legacy_magic = 0432;
constexpr std::uint16_t wide_magic = 01036;  // numbers of 32 bits
// Read as signed 16-bit offsets, these two are -1 and -2, so neither may be taken as a position in
// the string table.
constexpr std::uint16_t absent = 0xFFFF;
constexpr std::uint16_t cancelled = 0xFFFE;

void put_short(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// A compiled entry: an odd-length name part (so the numbers need the padding
// byte), one boolean, one number, `strings` string offsets, all absent but
// the cursor address (the eleventh) when the entry has one.
std::string compiled_entry(std::uint16_t magic, std::uint16_t strings, std::uint16_t cursor_address) {
    const std::string names = std::string("glass|a glass tty") + '\0';
    const std::string table = std::string("\x1b[%i%p1%d;%p2%dH") + '\0';
    std::string bytes;
    // The header is six shorts, 12 bytes: magic, bytes of names, booleans, numbers, strings, bytes
    // of string table. The counts must agree with what is appended below, or a reader would look
    // for the offsets in the wrong place.
    for (const std::size_t value : {std::size_t{magic}, names.size(), std::size_t{1}, std::size_t{1},
                                    std::size_t{strings}, table.size()}) {
        put_short(bytes, static_cast<std::uint16_t>(value));
    }
    bytes += names;
    bytes += '\1';
    // The numbers must start at an even offset: 12 header bytes, 18 of names with their NUL and 1
    // boolean make 31, so one byte is added to reach 32.
    if (bytes.size() % 2 != 0) bytes += '\0';
    bytes += std::string(magic == legacy_magic ? 2 : 4, '\x50');
    // With `strings` at 10 the loop ends at index 9 and cursor_address is never written. Offset 0
    // is a valid one: the only string stands at the start of the table.
    for (std::uint16_t index = 0; index < strings; ++index) put_short(bytes, index == 10 ? cursor_address : absent);
    return bytes + table;
}

struct TypeCase {
    const char* name;
    std::string term;
    std::optional<std::string> entry_path;  // under the terminfo directory
    std::string entry;
    bool places_cursor;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class TerminalType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TerminalType, TellsWhetherTheCursorCanBePlaced) {
    BbsTree tree;
    tree.make_directory("terminfo");
    if (GetParam().entry_path) tree.write("terminfo/" + *GetParam().entry_path, GetParam().entry);
    EXPECT_EQ(terminal_places_cursor(GetParam().term, {tree.path("terminfo")}), GetParam().places_cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalType,
    ::testing::Values(
        TypeCase{"Unset", "", std::nullopt, "", false},
        TypeCase{"Dumb", "dumb", std::nullopt, "", false},
        TypeCase{"Unknown", "unknown", std::nullopt, "", false},
        TypeCase{"WithCursorAddress", "glass", "g/glass", compiled_entry(legacy_magic, 20, 0), true},
        TypeCase{"WithoutCursorAddress", "glass", "g/glass", compiled_entry(legacy_magic, 20, absent), false},
        TypeCase{"CursorAddressCancelled", "glass", "g/glass", compiled_entry(legacy_magic, 20, cancelled), false},
        TypeCase{"TooFewStrings", "glass", "g/glass", compiled_entry(legacy_magic, 10, 0), false},
        TypeCase{"WideNumbersWithCursorAddress", "glass", "g/glass", compiled_entry(wide_magic, 20, 0), true},
        TypeCase{"WideNumbersWithout", "glass", "g/glass", compiled_entry(wide_magic, 20, absent), false},
        TypeCase{"HexadecimalBucket", "glass", "67/glass", compiled_entry(legacy_magic, 20, absent), false},
        TypeCase{"NoEntryIsGivenTheBenefitOfTheDoubt", "glass", std::nullopt, "", true},
        TypeCase{"NoEntryFormat", "glass", "g/glass", "#!/bin/sh\n", true},
        TypeCase{"CutShort", "glass", "g/glass", compiled_entry(legacy_magic, 20, absent).substr(0, 40), true},
        TypeCase{"NameThatLeavesTheDirectory", "../terminfo/g/glass", "g/glass",
                 compiled_entry(legacy_magic, 20, absent), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The two entries disagree, so swapping their directories must flip the answer. The directory that
// does not exist is passed over and does not end the search.
TEST(TerminalType, FirstDirectoryHoldingTheEntryDecides) {
    BbsTree tree;
    tree.write("first/g/glass", compiled_entry(legacy_magic, 20, absent));
    tree.write("second/g/glass", compiled_entry(legacy_magic, 20, 0));
    EXPECT_FALSE(terminal_places_cursor("glass", {tree.path("none"), tree.path("first"), tree.path("second")}));
    EXPECT_TRUE(terminal_places_cursor("glass", {tree.path("second"), tree.path("first")}));
}

// The environment restored as the test found it.
class SetVariable {
public:
    // The old value is copied before the change, since setenv may invalidate the pointer getenv
    // returned. A null value removes the variable.
    SetVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was unset is removed again, not left empty, because getenv tells the two
    // apart.
    ~SetVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(TerminfoDirectories, AreLookedUpAsNcursesDoes) {
    const SetVariable terminfo("TERMINFO", "/own");
    const SetVariable home("HOME", "/home/sysop");
    // The empty element between the two colons stands for the system directories, which therefore
    // come between /a and /b and once more at the end.
    const SetVariable dirs("TERMINFO_DIRS", "/a::/b");
    const std::vector<std::filesystem::path> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
    std::vector<std::filesystem::path> expected = {"/own", "/home/sysop/.terminfo", "/a"};
    expected.insert(expected.end(), system.begin(), system.end());
    expected.push_back("/b");
    expected.insert(expected.end(), system.begin(), system.end());
    EXPECT_EQ(terminfo_directories(), expected);
}

TEST(TerminfoDirectories, WithoutVariablesOnlyTheSystems) {
    const SetVariable terminfo("TERMINFO", nullptr);
    // HOME has to go as well, or its .terminfo would be in the list.
    const SetVariable home("HOME", nullptr);
    const SetVariable dirs("TERMINFO_DIRS", nullptr);
    EXPECT_EQ(terminfo_directories(),
              (std::vector<std::filesystem::path>{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));
}

}  // namespace
}  // namespace zedar
