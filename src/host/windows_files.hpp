#pragma once
// The few Win32 steps every Windows host file of the programs shares: a
// handle that closes itself, host paths in the system's wide form, and the
// system's own words for an error. Windows only; the rest of the program
// reaches files through host_files.hpp.
#include <windows.h>

#include <string>
#include <string_view>

namespace zedar::windows {

// Owns one open handle and closes it when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) noexcept : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }

    HANDLE get() const noexcept { return handle_; }
    bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    void adopt(HANDLE handle) noexcept {
        close();
        handle_ = handle;
    }
    HANDLE release() noexcept {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    // Closes and says whether the close succeeded; GetLastError says why not.
    bool close() noexcept;

private:
    HANDLE handle_;
};

// A host path (bytes of the ANSI code page, as DOS programs named their
// files) in the wide form the system's calls take, and a name back.
std::wstring wide(std::string_view host_path);
std::string narrow(std::wstring_view name);

// The system's words for an error code, on one line.
std::string system_message(DWORD error);

// The answers that mean "no such entry" rather than a failure.
bool means_missing(DWORD error);

}  // namespace zedar::windows
