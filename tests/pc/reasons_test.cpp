// The one writer of reasons, for the program and the viewer: each byte of a
// reason as the line shows it, the whole line in one write, and on a Windows
// console through the wide call. Standard error is taken over for a moment
// to see what was written: on Linux by a socket that keeps each write apart
// from the next, on Windows by a pipe, or by a console screen of its own.
#include "pc/reasons.hpp"

#include <gtest/gtest.h>

#include "support/bbs_tree.hpp"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "support/own_console_windows.hpp"
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zedar {
namespace {

// What a call wrote on standard error, one string each write.
#ifdef _WIN32
std::vector<std::string> writes_on_standard_error(const std::function<void()>& write) {
    int ends[2];
    if (::_pipe(ends, 1 << 20, _O_BINARY) != 0) return {};
    const int kept = ::_dup(2);
    ::_dup2(ends[1], 2);
    write();
    ::_dup2(kept, 2);
    ::_close(kept);
    ::_close(ends[1]);
    std::string bytes;
    char buffer[4096];
    for (int n; (n = ::_read(ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    ::_close(ends[0]);
    return {bytes};  // a pipe keeps no writes apart
}
#else
// A sequenced-packet socket gives each write back as one packet.
std::vector<std::string> packets(int socket) {
    std::vector<std::string> writes;
    std::vector<char> buffer(1 << 20);
    for (ssize_t n; (n = ::recv(socket, buffer.data(), buffer.size(), 0)) > 0;)
        writes.emplace_back(buffer.data(), static_cast<std::size_t>(n));
    return writes;
}

std::vector<std::string> writes_on_standard_error(const std::function<void()>& write) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return {};
    const int kept = ::dup(2);
    ::dup2(ends[1], 2);
    write();
    ::dup2(kept, 2);
    ::close(kept);
    ::close(ends[1]);
    auto writes = packets(ends[0]);
    ::close(ends[0]);
    return writes;
}
#endif

struct ShownCase {
    const char* name;
    std::string reason;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ReasonBytes : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ReasonBytes, AreShownByOneRuleInOneWrite) {
    const auto writes = writes_on_standard_error([this] { write_reason("zedar", GetParam().reason); });
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.front(), "zedar: " + GetParam().shown + "\n");
}

// From 80h up the PC's glyphs in UTF-8; below 20h and 7Fh \xNN; the rest as it stands.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReasonBytes,
    ::testing::Values(
        ShownCase{"Ascii", "ZEDAR.CFG: line 1: the file ends ~ here", "ZEDAR.CFG: line 1: the file ends ~ here"},
        ShownCase{"LetterOfADosName", "C:\\MEN\x9aS\\", "C:\\MEN\xC3\x9CS\\"},
        ShownCase{"LettersFrom80h", "\x80\x81\x82\x84\x8e\x94\x99",
                  "\xC3\x87\xC3\xBC\xC3\xA9\xC3\xA4\xC3\x84\xC3\xB6\xC3\x96"},
        ShownCase{"C1ControlsAreGlyphs", "\x85\x9b" "2J\x9f", "\xC3\xA0\xC2\xA2" "2J\xC6\x92"},
        ShownCase{"BoxDrawing", "\xc9\xcd\xbb\xb0", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x96\x91"},
        ShownCase{"LastByte", "\xff", "\xC2\xA0"},
        ShownCase{"Escape", "BBS\x1b[2J\\", "BBS\\x1B[2J\\"},
        ShownCase{"LineEndsWithin", "one\r\ntwo", "one\\x0D\\x0Atwo"},
        ShownCase{"TabAndNul", std::string("a\t\0b", 4), "a\\x09\\x00b"},
        ShownCase{"Delete", "\x7f", "\\x7F"},
        ShownCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
TEST(ReasonLine, LongReasonGoesOutInOneWrite) {
    const auto writes = writes_on_standard_error([] { write_reason("zedar-view", std::string(3000, '\x9a')); });
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.front().size(), std::string("zedar-view: \n").size() + 3000 * 2);
}

// The real programs, their standard error a socket that keeps writes apart.
std::vector<std::string> writes_of_program(const std::string& binary, const std::vector<std::string>& arguments,
                                           const std::filesystem::path& directory) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return {};
    std::vector<std::string> words{binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(nothing, 1) < 0 || ::dup2(ends[1], 2) < 0 ||
            ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    auto writes = packets(ends[0]);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return writes;
}

TEST(ReasonLine, EachProgramWritesItsReasonInOneWrite) {
    testing::BbsTree tree;
    tree.write("ZEDAR.CFG", "MEN\x9aS\\\r\nSky\r\n10\r\n");
    EXPECT_EQ(writes_of_program(ZEDAR_BINARY, {}, tree.root()),
              std::vector<std::string>{
                  "zedar: MEN\xC3\x9CS\\MWORK\\FAREA.DAT: the directory MEN\xC3\x9CS\\ does not exist\n"});
    EXPECT_EQ(writes_of_program(ZEDAR_VIEW_BINARY, {"NONE.BBS", "\x9a.BBS"}, tree.root()),
              (std::vector<std::string>{"zedar-view: NONE.BBS: cannot open: No such file or directory\n",
                                        "zedar-view: \xC3\x9C.BBS: cannot open: No such file or directory\n"}));
}
#endif

#ifdef _WIN32
// A console screen of the test's own on standard error; read back cell by cell.
TEST(ReasonLine, OnAConsoleGoesThroughTheWideCall) {
    const testing::OwnConsole console;
    const HANDLE screen = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                      nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    DWORD mode = 0;
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(::GetConsoleMode(screen, &mode));
    const int screen_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(screen), _O_WRONLY | _O_BINARY);
    const int kept = ::_dup(2);
    ::_dup2(screen_fd, 2);
    write_reason("zedar", "C:\\MEN\x9aS\\ \xc9\xcd\xbb");
    ::_dup2(kept, 2);
    ::_close(kept);
    wchar_t shown[32] = {};
    DWORD count = 0;
    ASSERT_TRUE(::ReadConsoleOutputCharacterW(screen, shown, 20, COORD{0, 0}, &count));
    EXPECT_EQ(std::wstring(shown, count), L"zedar: C:\\MEN\u00DCS\\ \u2554\u2550\u2557");
    ::_close(screen_fd);
}
#endif

}  // namespace
}  // namespace zedar
