#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/descriptors.hpp"
#include "host/posix_files.hpp"

namespace zedar {

bool write_all(int fd, const void* data, std::size_t size) noexcept { return posix::write_all(fd, data, size); }

std::ptrdiff_t read_some(int fd, void* buffer, std::size_t size) noexcept {
    return posix::read_some(fd, buffer, size);
}

ReadableFile::ReadableFile(const std::filesystem::path& path) noexcept {
    posix::OpenedFile file = posix::open_for_reading(AT_FDCWD, path.c_str());
    error_ = file.error;
    directory_ = file.fd.valid() && S_ISDIR(file.status.st_mode);
    fd_ = file.fd.release();
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace zedar
