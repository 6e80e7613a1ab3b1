/*
 * Gives a test process a console by attaching it to the hidden one of a waiting cmd.exe, then
 * starts programs that inherit that console and its handles. What those programs draw is read back
 * from the shared screen buffer, and control events sent from the test reach them because all are
 * attached together. An OwnConsole therefore has to exist before a StartedOnConsole is made and
 * must still be alive when send() is called, since its destructor detaches the test.
 */
#include "support/own_console_windows.hpp"

#include <stdexcept>
#include <string>

namespace zedar::testing {
namespace {

SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

HANDLE open_console_file(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                         OPEN_EXISTING, 0, nullptr);
}

}  // namespace

// The holder is the system's command interpreter reading its commands from
// a pipe that stays empty: it waits as long as the test holds the pipe.
OwnConsole::OwnConsole() {
    HANDLE read_end = nullptr;
    // Both ends are created inheritable, but the write end is withdrawn from inheritance next: a
    // copy of it in the holder would keep the pipe open after the test closed its own.
    if (!::CreatePipe(&read_end, &holder_input_, &inheritable, 0)) throw std::runtime_error("cannot make a pipe");
    ::SetHandleInformation(holder_input_, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                   OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    // The interpreter's banner and prompt go to NUL, or they would appear on the screen that
    // text() reads.
    startup.hStdOutput = nothing;
    startup.hStdError = nothing;
    std::wstring line = L"cmd.exe";
    const BOOL started =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                         &holder_);
    ::CloseHandle(read_end);
    ::CloseHandle(nothing);
    if (!started) throw std::runtime_error("cannot start a holder of a console");
    ::FreeConsole();
    // CreateProcessW can return before the holder's console is ready, so attaching is retried: 500
    // tries with 10 ms pauses, about five seconds.
    bool attached = false;
    for (int tries = 0; tries < 500 && !attached; ++tries) {
        attached = ::AttachConsole(holder_.dwProcessId) != 0;
        if (!attached) ::Sleep(10);
    }
    if (!attached) throw std::runtime_error("cannot attach to the holder's console");
    // These names mean the console attached at this moment, whatever the test's own standard
    // streams are, so they can be opened only after attaching.
    output_ = open_console_file(L"CONOUT$");
    input_ = open_console_file(L"CONIN$");
    if (output_ == INVALID_HANDLE_VALUE || input_ == INVALID_HANDLE_VALUE)
        throw std::runtime_error("the holder's console has no screen");
}

// Detaches before ending the holder, and turns back on the Ctrl+C handling that send() switched
// off for this process.
OwnConsole::~OwnConsole() {
    ::CloseHandle(output_);
    ::CloseHandle(input_);
    ::FreeConsole();
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    ::TerminateProcess(holder_.hProcess, 0);
    ::WaitForSingleObject(holder_.hProcess, 10000);
    ::CloseHandle(holder_.hProcess);
    ::CloseHandle(holder_.hThread);
    ::CloseHandle(holder_input_);
}

std::wstring OwnConsole::text() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(output_, &info)) throw std::runtime_error("cannot read the console");
    std::wstring all;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(output_, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
        const std::wstring shown = row.substr(0, read);
        // On a blank row the search gives npos, and adding 1 wraps to 0, leaving an empty string.
        // With 80 columns, "abc" becomes "abc\n", while 80 characters ending in a non-blank get no
        // line break.
        const std::wstring written = shown.substr(0, shown.find_last_not_of(L' ') + 1);
        all += written;
        if (written.size() < row.size()) all += L"\n";  // a full row goes on in the next
    }
    return all.substr(0, all.find_last_not_of(L'\n') + 1);
}

DWORD OwnConsole::output_mode() const {
    DWORD mode = 0;
    if (!::GetConsoleMode(output_, &mode)) throw std::runtime_error("cannot read the console's mode");
    return mode;
}

StartedOnConsole::StartedOnConsole(const OwnConsole& console, const std::string& binary,
                                   const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                                   HANDLE output, HANDLE errors) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = console.input();
    startup.hStdOutput = output ? output : console.output();
    startup.hStdError = errors ? errors : console.output();
    std::wstring line = command_line(binary, arguments);
    const std::wstring where = directory.wstring();
    // Without a creation flag for a console the child joins the one the test is attached to; TRUE
    // lets it inherit the standard handles.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, where.c_str(), &startup,
                          &process_))
        throw std::runtime_error("cannot start " + binary + " on the console");
}

StartedOnConsole::~StartedOnConsole() {
    if (running()) ::TerminateProcess(process_.hProcess, 1);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
}

// The test's own process lives through the event: it passes the console's
// events over from here on (a program started before keeps its own way).
void StartedOnConsole::send(DWORD event) const {
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    if (!::GenerateConsoleCtrlEvent(event, 0))
        throw std::runtime_error("cannot send the console's event: error " + std::to_string(::GetLastError()));
}

bool StartedOnConsole::running() const { return ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

// The process handle stays open until the destructor, so the code may be asked for again.
DWORD StartedOnConsole::exit_code() {
    if (::WaitForSingleObject(process_.hProcess, 60000) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 1);
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace zedar::testing
