#include "host/directory_listing_posix.hpp"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/error_stop.hpp"

namespace zedar::posix {

// The build sets _FILE_OFFSET_BITS=64 for every target: with a 32-bit off_t
// every listing of an ext4 directory fails (its offsets are 64-bit hashes).
static_assert(sizeof(off_t) == 8, "directory listings need the 64-bit file interfaces");

dirent* (*read_directory_entry)(DIR*) = ::readdir;

std::vector<std::string> list_directory(DIR* directory, std::string_view dos_directory) {
    const std::unique_ptr<DIR, int (*)(DIR*)> closing(directory, ::closedir);
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = read_directory_entry(directory);
        if (!entry) break;
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    if (errno != 0) error_stop(dos_directory, std::string("cannot list the directory: ") + std::strerror(errno));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zedar::posix
