// The program on a Windows console: its events, its mode and its text. The
// console is one of the test's own (support/own_console_windows.hpp), which
// under Wine does not act on ANSI sequences although it takes the switch
// to them, as a console before Windows 10 refuses it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "support/own_console_windows.hpp"
#include "support/small_board.hpp"

namespace zedar::testing {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> menus_in(const fs::path& display) {
    std::map<std::string, std::string> menus;
    for (const auto& entry : fs::directory_iterator(display)) {
        std::ifstream in(entry.path(), std::ios::binary);
        menus[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return menus;
}

bool temporary_file_in(const fs::path& display) {
    for (const auto& entry : fs::directory_iterator(display))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

// Every menu held open by a caller's node the ordinary way (no delete
// sharing), so that the run waits at the first one with its temporary file
// written beside it.
class HeldMenus {
public:
    explicit HeldMenus(const fs::path& display) {
        for (const auto& entry : fs::directory_iterator(display))
            held_.push_back(::CreateFileW(entry.path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          0, nullptr));
    }
    HeldMenus(const HeldMenus&) = delete;
    HeldMenus& operator=(const HeldMenus&) = delete;
    ~HeldMenus() {
        for (HANDLE handle : held_) ::CloseHandle(handle);
    }

private:
    std::vector<HANDLE> held_;
};

// Ctrl-Break, closing the console window and a log-off come to the same
// handler as Ctrl-C, with nothing done differently for them; Wine 8 sends
// none of them (its GenerateConsoleCtrlEvent knows Ctrl-C alone, and its
// consoles without a window cannot be closed), so Ctrl-C stands in for them.
TEST(ConsoleEvent, CtrlCEndsTheRunAtOnceWithNothingLeftAndTheConsoleGivenBack_StandsInForCtrlBreakAndTheConsoleClosing) {
    BbsTree tree;
    make_small_board(tree);
    ASSERT_EQ(tree.run({"/D"}).exit_code, 0);
    const fs::path display = tree.path("BBS/DISPLAY");
    const auto old_menus = menus_in(display);

    OwnConsole console;
    ASSERT_TRUE(::SetConsoleOutputCP(437));
    const DWORD mode = console.output_mode();
    const HeldMenus held(display);
    StartedOnConsole run(console, ZEDAR_BINARY, {"/D", "/P"}, tree.root());
    bool waiting = false;
    for (int polls = 0; polls < 1000 && !waiting && run.running(); ++polls) {
        waiting = temporary_file_in(display);
        if (!waiting) ::Sleep(5);
    }
    ASSERT_TRUE(waiting) << "the run never waited at a held menu";
    run.send(CTRL_C_EVENT);

    EXPECT_EQ(run.exit_code(), STATUS_CONTROL_C_EXIT);
    EXPECT_EQ(menus_in(display), old_menus);
    EXPECT_EQ(console.output_mode(), mode);
    EXPECT_EQ(::GetConsoleOutputCP(), 437u);
    EXPECT_EQ(console.text().find(L"Error!"), std::wstring::npos) << "the run went on after the event";
}

// A console that prints ANSI sequences as text gets the plain lines of a run
// and no preview, and keeps its own mode; the menus are written all the same.
TEST(ConsoleWithoutSequences, GetsPlainLinesAndTheMenus) {
    BbsTree tree;
    make_small_board(tree);
    OwnConsole console;
    const DWORD mode = console.output_mode();
    StartedOnConsole run(console, ZEDAR_BINARY, {"/D", "/P"}, tree.root());
    ASSERT_EQ(run.exit_code(), 0u);
    EXPECT_EQ(console.text(), L"ZEDAR V1.0a");
    EXPECT_EQ(console.output_mode(), mode);
    EXPECT_EQ(menus_in(tree.path("BBS/DISPLAY")).size(), 6u);
}

// The viewer asks the console, not TERM (which a console never sets, and
// which a Unix-like shell on Windows may set for a terminal it is not):
// on a console that prints the sequences it draws nothing and says why.
TEST(ConsoleWithoutSequences, LeavesTheViewerUndrawnWithItsReasonWhateverTerm) {
    BbsTree tree;
    make_small_board(tree);
    ASSERT_EQ(tree.run({"/D"}).exit_code, 0);
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TERM", L"xterm-256color"));
    OwnConsole console;
    StartedOnConsole run(console, ZEDAR_VIEW_BINARY, {"BBS\\DISPLAY"}, tree.root());
    const DWORD code = run.exit_code();
    ::SetEnvironmentVariableW(L"TERM", nullptr);
    EXPECT_EQ(code, 1u);
    const std::wstring shown = console.text();
    EXPECT_EQ(shown.find(L'\x1b'), std::wstring::npos) << "sequences shown as text";
    EXPECT_NE(shown.find(L"(the console does not act on ANSI sequences)"), std::wstring::npos)
        << fs::path(shown).string();
}

// The reason of an error stop names the DOS file with the letters of the
// BBS's code page, whatever the console's own code page.
TEST(ConsoleText, ShowsTheReasonsLettersAsTheBbsSpellsThem) {
    BbsTree tree;
    tree.write("ZEDAR.CFG", "C:\\MEN\x9aS\\\r\nSky\r\n10\r\n");
    OwnConsole console;
    ASSERT_TRUE(::SetConsoleOutputCP(437));
    StartedOnConsole run(console, ZEDAR_BINARY, {}, tree.root());
    ASSERT_EQ(run.exit_code(), 1u);
    const std::wstring shown = console.text();
    EXPECT_NE(shown.find(L"zedar: C:\\MEN\u00DCS\\"), std::wstring::npos) << fs::path(shown).string();
}

}  // namespace
}  // namespace zedar::testing
