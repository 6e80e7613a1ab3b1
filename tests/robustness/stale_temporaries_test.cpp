// A run killed where no signal handler can act (SIGKILL, a power cut) may
// leave the temporary file of the menu it was renaming. The next run
// removes such files, and only those: named exactly as a run names its
// temporary files, regular files, that no live run holds. On POSIX a run
// proves it holds its file by a lock on it (a run in another PID namespace,
// or on another host sharing the tree, has process numbers of its own); on
// Windows by holding it open without delete sharing. The process number in
// the name proves nothing either way.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

#ifdef _WIN32
// A process id nobody has any more: a program that has ended, and whose
// last handle is closed.
unsigned long gone_process() {
    std::wstring command = L"\"" + std::filesystem::path(ZEDAR_BINARY).wstring() + L"\" --version";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process))
        throw std::runtime_error("cannot start " + std::string(ZEDAR_BINARY));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

unsigned long this_process() { return ::GetCurrentProcessId(); }
#else
// A process id nobody has any more: a child that has ended and been reaped.
pid_t gone_process() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

pid_t this_process() { return ::getpid(); }
#endif

struct Leftover {
    std::string name;
    bool removed;
    bool held = false;       // a live run holds it
    bool read_only = false;  // marked so (the DOS attribute, or no write permission)
};

#ifdef _WIN32
// The file held as a live run holds its temporary: open for writing,
// deleting not shared, until the handle closes.
HANDLE hold(const std::filesystem::path& path) {
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path.string());
    return handle;
}
void release(HANDLE handle) { ::CloseHandle(handle); }
#else
// The file held as a live run holds its temporary: open for writing, with
// an open-file-description lock on it, until the descriptor closes.
int hold(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) throw std::runtime_error("cannot hold " + path.string());
    return fd;
}
void release(int fd) { ::close(fd); }
#endif

TEST(StaleTemporaries, NextRunRemovesThoseOfRunsThatAreGoneAndNothingElse) {
    testing::BbsTree tree;
    testing::write_large_board(tree, {.areas = 5, .conferences = 5, .doors = 2, .levels = {10}});
    const std::string gone = std::to_string(gone_process());
    const std::string alive = std::to_string(this_process());
    const std::vector<Leftover> leftovers = {
        {".DIRS10.BBS." + gone + "-0.tmp", true},
        {".MSG10.BBS." + gone + "-17.tmp", true},
        {".dirs99.bbs." + gone + "-0.tmp", true},
        {".DIRS10.BBS." + alive + "-0.tmp", false, true},  // a run still going
        {".DIRS10.BBS." + gone + "-5.tmp", false, true},   // one whose process number is of another namespace
        {".MSG10.BBS." + alive + "-3.tmp", true},          // a process number alone proves nothing
        {".DOOR10.BBS." + gone + "-2.tmp", true, false, true},
        {".DIRS10.BBS." + gone + "-0.tmp.keep", false},
        {"DIRS10.BBS." + gone + "-0.tmp", false},
        {".DIRS10.BBS." + gone + ".tmp", false},
        {".DIRS10.BBS." + gone + "-01.tmp", false},
        {".DIRS10.BBS.0" + gone + "-0.tmp", false},
        {".DIRS10.BBS.2147483648-0.tmp", false},  // beyond every process id
        {".DIRS10.BBS.99999999999999999999-0.tmp", false},
        {"." + gone + "-0.tmp", false},
        {".notes.tmp", false},
    };
    for (const Leftover& leftover : leftovers) {
        tree.write("DISPLAY/" + leftover.name, "left over");
        if (leftover.read_only)
            std::filesystem::permissions(tree.path("DISPLAY/" + leftover.name), std::filesystem::perms::owner_read);
    }
    tree.make_directory("DISPLAY/.DOOR10.BBS." + gone + "-0.tmp");
    std::vector<decltype(hold({}))> held;
    for (const Leftover& leftover : leftovers)
        if (leftover.held) held.push_back(hold(tree.path("DISPLAY/" + leftover.name)));

    testing::ProgramRun run = tree.run({"/D"});
    for (auto handle : held) release(handle);

    ASSERT_EQ(run.exit_code, 0) << run.errors;
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(tree.exists("DISPLAY/" + leftover.name), !leftover.removed) << leftover.name;
    EXPECT_TRUE(tree.exists("DISPLAY/.DOOR10.BBS." + gone + "-0.tmp")) << "a directory is no temporary file";
    EXPECT_TRUE(tree.read("DISPLAY/DIRS10.BBS").starts_with("@CLS@"));
}

}  // namespace
}  // namespace zedar
