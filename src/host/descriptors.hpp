#pragma once
// Plain file descriptors used the same way on every host: standard output,
// standard error and the terminal written, the viewer's menu files read.
// The POSIX forms ride over interrupted system calls; the Windows forms pass
// bytes as they are (binary mode) in pieces the system's counts can hold.
#include <cstddef>
#include <filesystem>

namespace zedar {

// Writes every byte; false with errno set when the system refuses the rest.
bool write_all(int fd, const void* data, std::size_t size) noexcept;

// Reads up to size bytes: the count (0 only at the end), or -1 with errno set.
std::ptrdiff_t read_some(int fd, void* buffer, std::size_t size) noexcept;

// A file named by a host path, open for reading. The open itself does not
// wait, so a FIFO without a writer cannot hang it; reads wait as usual.
class ReadableFile {
public:
    explicit ReadableFile(const std::filesystem::path& path) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    int fd() const noexcept { return fd_; }          // -1 when not opened
    int error() const noexcept { return error_; }    // errno of the failed open
    bool is_directory() const noexcept { return directory_; }

private:
    int fd_ = -1;
    int error_ = 0;
    bool directory_ = false;
};

}  // namespace zedar
