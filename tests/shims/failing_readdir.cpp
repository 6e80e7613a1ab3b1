// Preloaded into the program (LD_PRELOAD) by the tests of failing directory
// reads: every readdir fails with EIO, the way a failing disk makes it fail,
// while everything else works.
#include <dirent.h>

#include <cerrno>

extern "C" {

dirent* readdir(DIR*) {
    errno = EIO;
    return nullptr;
}

#if defined(__GLIBC__) && !defined(__USE_FILE_OFFSET64)
dirent64* readdir64(DIR*) {
    errno = EIO;
    return nullptr;
}
#endif

}
