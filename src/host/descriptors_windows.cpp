#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "host/descriptors.hpp"

namespace zedar {
namespace {

// One call moves at most what its unsigned count holds.
unsigned part(std::size_t size) { return static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)); }

}  // namespace

bool write_all(int fd, const void* data, std::size_t size) noexcept {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const int written = ::_write(fd, bytes, part(size));
        if (written < 0) {
            // The C runtime calls a pipe whose reader has gone (ERROR_NO_DATA)
            // an invalid argument; the reason should say what happened.
            const DWORD error = ::GetLastError();
            if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE) errno = EPIPE;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::ptrdiff_t read_some(int fd, void* buffer, std::size_t size) noexcept { return ::_read(fd, buffer, part(size)); }

// Binary, so that no CR is taken away and Ctrl-Z ends nothing; not handed
// on to programs started later.
}  // namespace zedar
