#include "host/temporary_file_note.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace zedar {
namespace {

// A fixed buffer, so that the handler needs nothing allocated; the flag says
// whether it holds a note, and is set only once the note is whole.
char noted_name[NAME_MAX + 1];
int noted_directory = -1;
volatile std::sig_atomic_t name_noted = 0;

}  // namespace

// A signal may come at any point of a note: the fences keep the name and
// its directory on their side of the flag that says they are whole.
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

}  // namespace zedar
