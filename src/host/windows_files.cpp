/*
 * Wraps Win32 and native calls so that callers work with DOS bytes, plain error codes and owned
 * handles. Text passes through one code page in both directions, strictly for names and loosely
 * for messages. The waiting functions draw on a single allowance that shrinks with each pause and
 * is shared by all steps of the run.
 */
#include "host/windows_files.hpp"

#include <winternl.h>

#include <algorithm>

namespace zedar::windows {
namespace {

// The DOS code page of the BBS's own files.
constexpr UINT dos_code_page = 437;

std::optional<std::string> to_dos(std::wstring_view name, bool exact) {
    if (name.empty()) return std::string();
    const int size = static_cast<int>(name.size());
    BOOL lossy = FALSE;
    // An exact conversion also turns off look-alike replacements, which would otherwise give a
    // different file's name; the system then reports each character it could not convert. A loose
    // one must not ask, and lossy stays FALSE.
    BOOL* lossy_answer = exact ? &lossy : nullptr;
    const DWORD flags = exact ? WC_NO_BEST_FIT_CHARS : 0;
    // The first call only measures; the second fills a string of that size.
    const int length = ::WideCharToMultiByte(dos_code_page, flags, name.data(), size, nullptr, 0, "?", lossy_answer);
    std::string result(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(dos_code_page, flags, name.data(), size, result.data(), length, "?", lossy_answer);
    if (lossy) return std::nullopt;
    return result;
}

std::chrono::milliseconds patience = std::chrono::seconds(30);
constexpr std::chrono::milliseconds pause_between_tries(50);

}  // namespace

bool Handle::close() noexcept {
    HANDLE handle = handle_;
    // Cleared before closing, so a second close, or the destructor after it, does nothing and
    // counts as success.
    handle_ = INVALID_HANDLE_VALUE;
    return handle == INVALID_HANDLE_VALUE || handle == nullptr || ::CloseHandle(handle) != 0;
}

std::wstring wide(std::string_view dos_bytes) {
    if (dos_bytes.empty()) return {};
    const int size = static_cast<int>(dos_bytes.size());
    const int length = ::MultiByteToWideChar(dos_code_page, 0, dos_bytes.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(dos_code_page, 0, dos_bytes.data(), size, result.data(), length);
    return result;
}

std::optional<std::string> dos_bytes(std::wstring_view name) { return to_dos(name, true); }

// The dereference holds because a conversion that is not exact never returns nothing.
std::string shown(std::wstring_view text) { return *to_dos(text, false); }

DWORD open_relative(HANDLE directory, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition,
                    ULONG options, HANDLE& opened) {
    UNICODE_STRING object_name;
    // The length is in bytes and no closing NUL is needed, so a view into a longer string will do.
    object_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    object_name.MaximumLength = object_name.Length;
    object_name.Buffer = const_cast<wchar_t*>(name.data());
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &object_name, OBJ_CASE_INSENSITIVE, directory, nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE handle = nullptr;
    const NTSTATUS result = ::NtCreateFile(&handle, access, &attributes, &status, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                                           disposition, options, nullptr, 0);
    // Negative statuses are the failures. opened is then left as it was, so the caller has nothing
    // to close.
    if (result < 0) return ::RtlNtStatusToDosError(result);
    opened = handle;
    return 0;
}

std::string system_message(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? shown(std::wstring_view(text, length)) : "system error " + std::to_string(error);
    if (text) ::LocalFree(text);
    // System messages usually end in a period and a line break, which would spoil a sentence built
    // around them.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    return message;
}

bool means_missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_DIRECTORY || error == ERROR_BAD_NETPATH;
}

bool means_held(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

void set_patience_with_held_files(std::chrono::milliseconds total) noexcept { patience = total; }

bool wait_for_held_file() noexcept {
    if (patience <= std::chrono::milliseconds::zero()) return false;
    // The last pause is cut to what is left: a patience of 120 ms gives waits of 50, 50 and 20 ms,
    // then false.
    const std::chrono::milliseconds pause = std::min(patience, pause_between_tries);
    ::Sleep(static_cast<DWORD>(pause.count()));
    patience -= pause;
    return true;
}

}  // namespace zedar::windows
