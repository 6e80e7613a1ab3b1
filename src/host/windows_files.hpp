#pragma once
// The few Win32 steps every Windows host file of the programs shares: a
// handle that closes itself, names between the BBS's code page and the
// system's wide characters, the system's own words for an error, and the
// patience the run has with files that other programs hold. Windows only;
// the rest of the program reaches files through host_files.hpp.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zedar::windows {

// Owns one open handle and closes it when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) noexcept : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.release()) {}
    Handle& operator=(Handle&& other) noexcept {
        adopt(other.release());
        return *this;
    }
    ~Handle() { close(); }

    HANDLE get() const noexcept { return handle_; }
    bool valid() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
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

// The BBS names its files in code page 437, the DOS code page its own
// programs and its emulator use, whatever the system's ANSI or OEM code
// page: a DOS name in the wide form the system's calls take, and a name the
// system gives back in the BBS's bytes (nothing when code page 437 has no
// byte for one of its characters: no DOS name can stand for it).
std::wstring wide(std::string_view dos_bytes);
std::optional<std::string> dos_bytes(std::wstring_view name);
// The same for text only shown (a path in a reason): a character the code
// page lacks shows as "?".
std::string shown(std::wstring_view text);

// A file the run opens stays open to the BBS and the callers' nodes: they
// may read, write and rename it meanwhile.
constexpr ULONG share_everything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens or creates a name relative to an open directory, as NtCreateFile
// does (disposition and options are its own; an empty name opens the
// directory itself again): 0, or the system's error code.
DWORD open_relative(HANDLE directory, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition,
                    ULONG options, HANDLE& opened);

// The system's words for an error code, on one line.
std::string system_message(DWORD error);

// The answers that mean "no such entry" rather than a failure.
bool means_missing(DWORD error);

// The answers that mean another program holds the file without sharing it.
bool means_held(DWORD error);

// Another program (a caller's node showing a menu, the BBS holding its
// list, a virus scanner) may hold a file without sharing it for a while.
// A step that meets such a file is tried again until it gets through or
// the run's patience, counted for the whole run, is spent: then the step's
// own failure stands. The patience is 30 s unless set otherwise (a test
// that must not wait it out sets less).
void set_patience_with_held_files(std::chrono::milliseconds total) noexcept;

// A short wait out of the run's patience; false when it is spent.
bool wait_for_held_file() noexcept;

// Runs the step (which answers 0 or the system's error code) as above.
template <class Step>
DWORD while_held(Step&& step) {
    DWORD error = step();
    while (means_held(error) && wait_for_held_file()) error = step();
    return error;
}

}  // namespace zedar::windows
