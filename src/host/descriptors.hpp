#pragma once
// Plain file descriptors used the same way on every host: standard output,
// standard error and the terminal written, the viewer's menu files read.
// The POSIX forms ride over interrupted system calls; the Windows forms pass
// bytes as they are (binary mode) in pieces the system's counts can hold.
#include <cstddef>

namespace zedar {

// Writes every byte; false with errno set when the system refuses the rest.
bool write_all(int fd, const void* data, std::size_t size) noexcept;

// Reads up to size bytes: the count (0 only at the end), or -1 with errno set.
std::ptrdiff_t read_some(int fd, void* buffer, std::size_t size) noexcept;

}  // namespace zedar
