// Preloaded into the program (LD_PRELOAD) by the tests of a menu whose mode
// cannot be set: the file system has no unnamed files (O_TMPFILE is refused,
// as FAT and many network file systems refuse it), so the new menu gets a
// named temporary file from the start, and every fchmod fails with EIO.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

namespace {

int open_without_unnamed_files(int directory, const char* name, int flags, va_list arguments) {
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_openat, directory, name, flags, mode));
}

}  // namespace

extern "C" {

int openat(int directory, const char* name, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = open_without_unnamed_files(directory, name, flags, arguments);
    va_end(arguments);
    return fd;
}

#if defined(__GLIBC__) && !defined(__USE_FILE_OFFSET64)
int openat64(int directory, const char* name, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = open_without_unnamed_files(directory, name, flags, arguments);
    va_end(arguments);
    return fd;
}
#endif

int fchmod(int, mode_t) {
    errno = EIO;
    return -1;
}
}
