// What Ctrl-C, Ctrl-Break or the console window closing must undo on
// Windows, as the ending signals do on Linux. The console events come on a
// thread of their own while the run goes on; the notes are plain fixed
// buffers, each made whole before its flag is set.
#include <windows.h>

#include <cstring>

#include "host/interruption.hpp"

namespace zedar {
namespace {

char noted_path[MAX_PATH * 4];
volatile LONG path_noted = 0;

char restore_bytes[64];
DWORD restore_size = 0;
int restore_fd = -1;
volatile LONG restore_noted = 0;

}  // namespace

// Windows has no directory descriptors to remove a file through: the name
// noted is the temporary file's whole host path, and the directory is -1.
void note_temporary_file(int, const char* host_path) noexcept {
    ::InterlockedExchange(&path_noted, 0);
    if (host_path == nullptr) return;
    const std::size_t length = std::strlen(host_path);
    if (length >= sizeof noted_path) return;
    std::memcpy(noted_path, host_path, length + 1);
    ::InterlockedExchange(&path_noted, 1);
}

void remove_noted_temporary_file() noexcept {
    if (::InterlockedExchange(&path_noted, 0)) ::DeleteFileA(noted_path);
}

void note_terminal_restore(int fd, std::string_view bytes) noexcept {
    ::InterlockedExchange(&restore_noted, 0);
    if (bytes.empty() || bytes.size() > sizeof restore_bytes) return;
    std::memcpy(restore_bytes, bytes.data(), bytes.size());
    restore_size = static_cast<DWORD>(bytes.size());
    restore_fd = fd;
    ::InterlockedExchange(&restore_noted, 1);
}

void restore_noted_terminal() noexcept {
    if (!::InterlockedExchange(&restore_noted, 0)) return;
    const HANDLE terminal = ::GetStdHandle(restore_fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD written = 0;
    // A console that is gone has nothing to put back: a failure is let go.
    ::WriteFile(terminal, restore_bytes, restore_size, &written, nullptr);
}

}  // namespace zedar
