#include "platform/interruption.hpp"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

namespace zedar {
namespace {

// A fixed buffer, so the signal handler needs no allocation; the flag says
// whether the buffer holds a name, and is set only after the name is whole.
char noted_path[PATH_MAX];
volatile std::sig_atomic_t path_noted = 0;

}  // namespace

void note_temporary_file(const char* host_path) noexcept {
    path_noted = 0;
    if (host_path == nullptr) return;
    std::size_t length = std::strlen(host_path);
    if (length >= sizeof noted_path) return;
    std::memcpy(noted_path, host_path, length + 1);
    path_noted = 1;
}

void remove_noted_temporary_file() noexcept {
    if (path_noted) ::unlink(noted_path);
    path_noted = 0;
}

}  // namespace zedar
