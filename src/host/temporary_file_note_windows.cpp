// The temporary file's note on Windows. Ctrl-C and the console's other
// events come on a thread of their own while the run goes on, so the note is
// a fixed buffer made whole before its flag is set.
#include <windows.h>

#include <cstring>

#include "host/temporary_file_note.hpp"

namespace zedar {
namespace {

char noted_path[MAX_PATH * 4];
volatile LONG path_noted = 0;
HANDLE volatile noted_handle = nullptr;

}  // namespace

void note_temporary_file(int, const char* host_path) noexcept {
    ::InterlockedExchange(&path_noted, 0);
    ::InterlockedExchangePointer(&noted_handle, nullptr);
    if (host_path == nullptr) return;
    const std::size_t length = std::strlen(host_path);
    if (length >= sizeof noted_path) return;
    std::memcpy(noted_path, host_path, length + 1);
    ::InterlockedExchange(&path_noted, 1);
}

void note_temporary_file_handle(void* handle) noexcept { ::InterlockedExchangePointer(&noted_handle, handle); }

void remove_noted_temporary_file() noexcept {
    if (!::InterlockedExchange(&path_noted, 0)) return;
    if (const HANDLE open = ::InterlockedExchangePointer(&noted_handle, nullptr)) ::CloseHandle(open);
    ::DeleteFileA(noted_path);
}

}  // namespace zedar
