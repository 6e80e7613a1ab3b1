#include "units/root_only_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "base/error_stop.hpp"
#include "host/dos_route_posix.hpp"

namespace zedar {
namespace {

constexpr std::string_view root_alone =
    "; root's service manager runs what a configuration says, so the file and its way must be root's alone";

}  // namespace

// The way is the program's one route, in its mode for a way root alone may
// change; the file itself is opened without waiting for a writer should it
// be a FIFO, and taken only when the descriptor says it may be.
posix::FileDescriptor open_root_only_file(const std::string& path) {
    const posix::WalkedFile file =
        posix::route_to_root_only_file(std::filesystem::absolute(path).string(), path, root_alone);
    if (!file.exists) error_stop(path, "can't be read: No such file or directory");
    posix::OpenedFile opened = posix::open_for_reading(file.directory.fd(), file.name.c_str(), O_NOFOLLOW);
    if (!opened.fd.valid()) error_stop(path, "can't be read: " + std::string(std::strerror(opened.error)));
    if (!S_ISREG(opened.status.st_mode)) error_stop(path, "is no ordinary file");
    if (std::string who = posix::who_else_than_us(opened.fd.get(), opened.status); !who.empty())
        error_stop(path, who + " can change it" + std::string(root_alone));
    return std::move(opened.fd);
}

}  // namespace zedar
