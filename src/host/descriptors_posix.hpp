#pragma once
// The descriptors of the host files on POSIX, beside what descriptors.hpp
// gives every host: a descriptor that closes itself, an open for reading
// that cannot hang on a FIFO or a device, and what the open file says of
// itself. POSIX only; the rest of the program reaches files through
// host_files.hpp.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace zedar::posix {

// Owns one open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) noexcept : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) adopt(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    void adopt(int fd) noexcept {
        reset();
        fd_ = fd;
    }
    int release() noexcept {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() noexcept;
    // Closes and says whether the close succeeded: for a written file it can
    // be the first report of a failed write. errno says why not.
    bool close() noexcept;

private:
    int fd_;
};

// A file opened for reading, and its status as the descriptor sees it.
struct OpenedFile {
    FileDescriptor fd;
    struct stat status {};
    int error = 0;  // errno of the failed step; 0 when opened
};

// Opens name (relative to directory, or AT_FDCWD) for reading. The open
// itself does not block, so a FIFO without a writer cannot hang it; reads
// block again afterwards. extra_flags adds open flags (O_NOFOLLOW).
OpenedFile open_for_reading(int directory, const char* name, int extra_flags = 0) noexcept;

// Whether a FAT file system marks the open file hidden or system, which
// makes it no ordinary file to DOS. Other file systems keep no such marks;
// a failed query means none.
bool marked_hidden_or_system(int fd) noexcept;

// Whether the two are the same file: a check that the file opened is the
// file looked at, with nothing swapped in between.
inline bool same_file(const struct stat& a, const struct stat& b) noexcept {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace zedar::posix
