#include "host/interruption.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include "host/posix_files.hpp"

namespace zedar {
namespace {

// Fixed buffers, so the signal handler needs no allocation; each flag says
// whether its buffer holds a note, and is set only after the note is whole.
char noted_name[NAME_MAX + 1];
int noted_directory = -1;
volatile std::sig_atomic_t name_noted = 0;

char restore_bytes[64];
std::size_t restore_size = 0;
int restore_fd = -1;
volatile std::sig_atomic_t restore_noted = 0;

}  // namespace

// A signal may come at any point of a note: the fences keep the compiler
// from moving the buffer's bytes across the flag that says they are whole.
void note_temporary_file(int directory, const char* name) noexcept {
    name_noted = 0;
    if (name == nullptr) return;
    std::size_t length = std::strlen(name);
    if (length >= sizeof noted_name) return;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(noted_name, name, length + 1);
    noted_directory = directory;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    name_noted = 1;
}

void remove_noted_temporary_file() noexcept {
    if (name_noted) ::unlinkat(noted_directory, noted_name, 0);
    name_noted = 0;
}

void note_terminal_restore(int fd, std::string_view bytes) noexcept {
    restore_noted = 0;
    if (bytes.empty() || bytes.size() > sizeof restore_bytes) return;
    std::memcpy(restore_bytes, bytes.data(), bytes.size());
    restore_size = bytes.size();
    restore_fd = fd;
    restore_noted = 1;
}

void restore_noted_terminal() noexcept {
    if (!restore_noted) return;
    restore_noted = 0;
    // A terminal that is gone has nothing to put back: a failure is let go.
    posix::write_all(restore_fd, restore_bytes, restore_size);
}

}  // namespace zedar
