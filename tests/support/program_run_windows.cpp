#include "support/program_run.hpp"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/own_console_windows.hpp"

namespace zedar::testing {
namespace {

std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

// One word of a command line as the C runtime splits it again: quoted when
// it holds a blank or a quote, backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result.push_back(c);
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

// A handle the child inherits.
HANDLE inherited(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || !::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
        throw std::runtime_error("cannot hand a file to a started program");
    return handle;
}

// One start of the program and what it left; start_error is the system's
// reason when it could not be started at all.
struct Attempt {
    ProgramRun run;
    DWORD start_error = 0;
};

Attempt run_once(std::wstring command_line, const std::filesystem::path& directory, bool output_closed) {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!::CreatePipe(&read_end, &write_end, nullptr, 0)) throw std::runtime_error("cannot make a pipe");
    if (output_closed) {
        ::CloseHandle(read_end);
        read_end = nullptr;
    }
    const std::filesystem::path error_name =
        std::filesystem::temp_directory_path() / ("zedar-errors-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                                  std::to_string(::GetTickCount64()) + ".txt");
    SECURITY_ATTRIBUTES shared{sizeof shared, nullptr, TRUE};
    HANDLE errors = ::CreateFileW(error_name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &shared,
                                  CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &shared, OPEN_EXISTING,
                                   0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inherited(nothing);
    startup.hStdOutput = inherited(write_end);
    startup.hStdError = inherited(errors);
    PROCESS_INFORMATION process{};
    const std::wstring directory_text = directory.wstring();
    const BOOL started = ::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          directory_text.c_str(), &startup, &process);
    const DWORD start_error = started ? 0 : ::GetLastError();
    ::CloseHandle(write_end);
    ::CloseHandle(errors);
    ::CloseHandle(nothing);
    if (!started) {
        // As a shell answers for a program it cannot start.
        if (read_end) ::CloseHandle(read_end);
        std::filesystem::remove(error_name);
        return Attempt{ProgramRun{"", "", 127}, start_error};
    }
    ::CloseHandle(process.hThread);

    Attempt attempt;
    ProgramRun& result = attempt.run;
    char buffer[65536];
    DWORD n = 0;
    while (read_end && ::ReadFile(read_end, buffer, sizeof buffer, &n, nullptr) && n > 0)
        result.output.append(buffer, n);
    if (read_end) ::CloseHandle(read_end);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    result.exit_code = static_cast<int>(code);

    std::ifstream in(error_name, std::ios::binary);
    result.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(error_name);
    return attempt;
}

// Under Wine a start now and then comes to nothing on a loaded machine: the
// start fails, or the process ends with 127 before a byte on either stream,
// which neither program ever does (each says something before it fails).
// Such a start is tried again, at most twice; a program that cannot be
// started fails every try, and its run says why.
bool start_lost(const Attempt& attempt) {
    return attempt.start_error != 0 ||
           (attempt.run.exit_code == 127 && attempt.run.output.empty() && attempt.run.errors.empty());
}

}  // namespace

std::wstring command_line(const std::string& binary, const std::vector<std::string>& arguments) {
    std::wstring line = quoted(wide(binary));
    for (const std::string& argument : arguments) line += L" " + quoted(wide(argument));
    return line;
}

ProgramRun run_program(const std::string& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, bool output_closed) {
    Attempt attempt;
    for (int tries = 1; tries <= 3; ++tries) {
        attempt = run_once(command_line(binary, arguments), directory, output_closed);
        if (!start_lost(attempt)) return attempt.run;
        ::Sleep(50);
    }
    if (attempt.start_error != 0)
        attempt.run.errors = "cannot start " + binary + ": error " + std::to_string(attempt.start_error) + "\n";
    return attempt.run;
}

}  // namespace zedar::testing
