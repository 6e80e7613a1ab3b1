// DOS names handed to Windows: their bytes are code page 437, the BBS's
// own, whatever the system's ANSI code page (Wine's is 1252, where 8Eh is
// "Ž", not "Ä"); the current directory is taken as the system has it, a
// character outside the ANSI code page included; and a file that another
// program holds without sharing is waited for, then named by the stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "host/host_files.hpp"
#include "host/windows_files.hpp"
#include "support/bbs_tree.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;
using testing::BbsTree;

std::string read_all(ByteSource& source) {
    std::string bytes;
    char buffer[256];
    for (std::size_t n; (n = source.read_bytes(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
}

void write_wide(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

struct NameCase {
    const char* name;
    std::string dos_name;  // from the tree's root, in code page 437
    std::wstring host;     // the same as the system names it
};

class DosBytes : public ::testing::TestWithParam<NameCase> {};

TEST_P(DosBytes, NameTheFileCodePage437Gives) {
    BbsTree tree;
    write_wide(tree.root() / GetParam().host, "list");
    auto input = open_host_input(tree.base_path() + GetParam().dos_name);
    EXPECT_EQ(read_all(*input), "list");

    ReplacementDirectory display(tree.base_path() + GetParam().dos_name + "DIR");
    fs::create_directories(tree.root() / (GetParam().host + L"DIR"));
    auto menu = display.replace(GetParam().dos_name);
    menu->write_bytes("menu", 4);
    menu->commit();
    EXPECT_TRUE(fs::exists(tree.root() / (GetParam().host + L"DIR") / GetParam().host));
}

INSTANTIATE_TEST_SUITE_P(
    Names, DosBytes,
    ::testing::Values(NameCase{"UmlautThatTheAnsiCodePageHasElsewhere", "M\x8eNU.TXT", L"M\u00c4NU.TXT"},
                      NameCase{"GreekOutsideTheAnsiCodePage", "\xe4" "BBS.TXT", L"\u03a3BBS.TXT"},
                      NameCase{"BoxDrawing", "\xc9\xcd\xbb.TXT", L"\u2554\u2550\u2557.TXT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentDirectory, OutsideTheAnsiCodePageIsWhereRelativeNamesStart) {
    BbsTree tree;
    const fs::path here = tree.root() / L"\u03a3\u03b9\u03c3";  // no byte of code page 1252 has these
    write_wide(here / L"MWORK" / L"FAREA.DAT", "areas");
    testing::WorkingDirectory inside(here);
    auto input = open_host_input("MWORK\\FAREA.DAT");
    EXPECT_EQ(read_all(*input), "areas");
    fs::create_directories(here / L"DISPLAY");
    write_wide(here / L"DISPLAY" / L"DIRS10.BBS", "old");
    ReplacementDirectory display("DISPLAY");
    auto menu = display.replace("DIRS10.BBS");
    menu->write_bytes("new", 3);
    menu->commit();
    std::ifstream replaced(here / L"DISPLAY" / L"DIRS10.BBS", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(replaced), {}), "new");
}

// The forms of a root that Windows gives a name, each leading to the same file.
TEST(Roots, EachFormLeadsToTheFile) {
    BbsTree tree;
    tree.write("MWORK/FAREA.DAT", "areas");
    testing::WorkingDirectory inside(tree.root());
    const std::string base = tree.base_path();  // C:\...\ on the drive of the current directory
    for (const std::string& root : {base, "\\\\?\\" + base, base.substr(2), std::string(".\\"), std::string()}) {
        std::unique_ptr<ByteSource> input;
        ASSERT_NO_THROW(input = open_host_input(root + "MWORK\\FAREA.DAT")) << root;
        EXPECT_EQ(read_all(*input), "areas") << root;
    }
}

// An input held by the BBS without sharing: released in time, it is read;
// held past the run's patience, the stop names it.
TEST(HeldInput, IsWaitedForThenNamedByTheStop) {
    windows::set_patience_with_held_files(std::chrono::seconds(3));
    BbsTree tree;
    tree.write("MWORK/FAREA.DAT", "areas");
    const std::wstring file = (tree.root() / L"MWORK" / L"FAREA.DAT").wstring();
    const std::string dos_name = tree.base_path() + "MWORK\\FAREA.DAT";

    HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::CloseHandle(held);
    });
    std::string read;
    EXPECT_NO_THROW(read = read_all(*open_host_input(dos_name)));
    release.join();
    EXPECT_EQ(read, "areas");

    held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_STOP(open_host_input(dos_name), dos_name + ": " + windows::system_message(ERROR_SHARING_VIOLATION));
    ::CloseHandle(held);
}

}  // namespace
}  // namespace zedar
