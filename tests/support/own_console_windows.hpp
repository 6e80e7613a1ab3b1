#pragma once
// A console of the test's own, for what the programs do on a Windows
// console. Under Wine the tests run without one, and a console made for the
// tests' own process has no window driver to draw in; a console made for a
// started process with no window (CREATE_NO_WINDOW) needs none. So a holder
// process is started that way, the test attaches to its console, and the
// programs the test starts share it. The screen is read back cell by cell.
//
//   OwnConsole console;
//   StartedOnConsole run(console, ZEDAR_BINARY, {"/P"}, tree.root());
//   run.send(CTRL_C_EVENT);
//   EXPECT_EQ(run.exit_code(), STATUS_CONTROL_C_EXIT);
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zedar::testing {

class OwnConsole {
public:
    OwnConsole();  // throws when no console can be had
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;
    ~OwnConsole();

    HANDLE output() const { return output_; }
    HANDLE input() const { return input_; }
    // The lines on the screen buffer: each row with its trailing blanks cut
    // and ended by \n, a full row (a line the console wrapped) joined to the
    // next; trailing empty rows left out.
    std::wstring text() const;
    DWORD output_mode() const;

private:
    PROCESS_INFORMATION holder_{};
    HANDLE holder_input_ = nullptr;
    HANDLE output_ = INVALID_HANDLE_VALUE;
    HANDLE input_ = INVALID_HANDLE_VALUE;
};

// A program started on the console, its standard output and error there
// unless handles are given for them (inheritable ones); the test's own
// process passes over the console's events while it lives.
class StartedOnConsole {
public:
    StartedOnConsole(const OwnConsole& console, const std::string& binary, const std::vector<std::string>& arguments,
                     const std::filesystem::path& directory, HANDLE output = nullptr, HANDLE errors = nullptr);
    StartedOnConsole(const StartedOnConsole&) = delete;
    StartedOnConsole& operator=(const StartedOnConsole&) = delete;
    ~StartedOnConsole();

    // An event (CTRL_C_EVENT; Wine 8 sends no other) to every process on
    // the console.
    void send(DWORD event) const;
    bool running() const;
    // Waits for the end (a minute at most, then the program is ended).
    DWORD exit_code();

private:
    PROCESS_INFORMATION process_{};
};

// The command line of a binary and its arguments, each word quoted as the C
// runtime splits it again.
std::wstring command_line(const std::string& binary, const std::vector<std::string>& arguments);

}  // namespace zedar::testing
