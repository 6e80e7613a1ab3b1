#include "platform/link_walk_posix.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "base/error_stop.hpp"

namespace zedar::posix {
namespace {

// As many links as the kernel itself follows on one path.
constexpr int most_links = 40;

[[noreturn]] void system_error_stop(std::string_view dos_name) { error_stop(dos_name, std::strerror(errno)); }

[[noreturn]] void link_not_followed(std::string_view dos_name, const std::string& link, const std::string& target,
                                    const char* why) {
    error_stop(dos_name, "symbolic link not followed: " + link + " -> " + target + " (" + why + ")");
}

struct Walk {
    std::string_view dos_name;
    int links = 0;
};

WalkedDirectory open_start(const std::string& path, std::string_view dos_name) {
    const bool absolute = !path.empty() && path.front() == '/';
    WalkedDirectory start{FileDescriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC)),
                          absolute ? "/" : ""};
    if (!start.fd.valid()) system_error_stop(dos_name);
    return start;
}

std::vector<std::string> components_of(const std::string& path) {
    std::vector<std::string> components;
    std::string component;
    for (char c : path) {
        if (c != '/') {
            component.push_back(c);
            continue;
        }
        if (!component.empty() && component != ".") components.push_back(component);
        component.clear();
    }
    if (!component.empty()) components.push_back(component);
    return components;
}

WalkedFile settle(WalkedDirectory directory, const std::string& name, Walk& walk);

WalkedDirectory enter(WalkedDirectory directory, const std::string& name, Walk& walk) {
    // A directory that is no link (the usual case) opens as one in one
    // step: what is opened is what is used, nothing to check twice. Any
    // other name takes the long way, which follows a link by the rule and
    // says why it cannot enter.
    FileDescriptor fd(::openat(directory.fd.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.valid()) return {std::move(fd), directory.path_of(name)};
    WalkedFile place = settle(std::move(directory), name, walk);
    if (!place.exists) {
        errno = ENOENT;
        system_error_stop(walk.dos_name);
    }
    if (!S_ISDIR(place.status.st_mode)) {
        errno = ENOTDIR;
        system_error_stop(walk.dos_name);
    }
    fd.adopt(::openat(place.directory.fd.get(), place.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) system_error_stop(walk.dos_name);
    if (!same_file(status, place.status)) error_stop(walk.dos_name, "a directory on its way was replaced while it was opened");
    return {std::move(fd), place.directory.path_of(place.name)};
}

// Walks a path from a directory; the last component is settled, not entered.
WalkedFile walk_from(WalkedDirectory directory, const std::string& path, Walk& walk) {
    std::vector<std::string> components = components_of(path);
    if (components.empty()) components.push_back(".");
    for (std::size_t i = 0; i + 1 < components.size(); ++i) directory = enter(std::move(directory), components[i], walk);
    return settle(std::move(directory), components.back(), walk);
}

// The name itself when it is no link; otherwise what the link leads to,
// when the rule lets it be followed.
WalkedFile settle(WalkedDirectory directory, const std::string& name, Walk& walk) {
    WalkedFile place{std::move(directory), name};
    if (::fstatat(place.directory.fd.get(), name.c_str(), &place.status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) system_error_stop(walk.dos_name);
        return place;
    }
    place.exists = true;
    if (!S_ISLNK(place.status.st_mode)) return place;

    // The link is read through its own descriptor, so its owner and its
    // target are those of one and the same link.
    const std::string link_path = place.directory.path_of(name);
    FileDescriptor link(::openat(place.directory.fd.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat link_status;
    if (!link.valid() || ::fstat(link.get(), &link_status) != 0) system_error_stop(walk.dos_name);
    if (!S_ISLNK(link_status.st_mode)) return settle(std::move(place.directory), name, walk);
    char target_bytes[PATH_MAX];
    ssize_t length = ::readlinkat(link.get(), "", target_bytes, sizeof target_bytes);
    if (length < 0) system_error_stop(walk.dos_name);
    const std::string target(target_bytes, static_cast<std::size_t>(length));
    if (static_cast<std::size_t>(length) == sizeof target_bytes) link_not_followed(walk.dos_name, link_path, target, "its target is too long");
    if (++walk.links > most_links) link_not_followed(walk.dos_name, link_path, target, "too many levels of symbolic links");

    WalkedDirectory from = target.front() == '/' ? open_start(target, walk.dos_name) : std::move(place.directory);
    WalkedFile reached = walk_from(std::move(from), target, walk);
    if (!reached.exists) link_not_followed(walk.dos_name, link_path, target, "it points to no file that exists");
    // Root's links are the system's own (only root makes links in /srv or
    // /home), and nobody else can make one: a run as the BBS's account
    // follows them to its tree as it follows its own.
    if (link_status.st_uid != ::geteuid() && link_status.st_uid != reached.status.st_uid && link_status.st_uid != 0)
        link_not_followed(walk.dos_name, link_path, target,
                          "it belongs neither to the user running the program, nor to the owner of its target, nor to root");
    return reached;
}

}  // namespace

WalkedDirectory WalkedDirectory::duplicate() const {
    return {FileDescriptor(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0)), path};
}

std::string WalkedDirectory::path_of(std::string_view name) const {
    if (path.empty()) return std::string(name);
    if (path.back() == '/') return path + std::string(name);
    return path + "/" + std::string(name);
}

WalkedFile walk_to_file(const std::string& host_path, std::string_view dos_name) {
    Walk walk{dos_name};
    return walk_from(open_start(host_path, dos_name), host_path, walk);
}

WalkedDirectory walk_to_directory(const std::string& host_path, std::string_view dos_name) {
    Walk walk{dos_name};
    WalkedDirectory directory = open_start(host_path, dos_name);
    for (const std::string& component : components_of(host_path)) directory = enter(std::move(directory), component, walk);
    return directory;
}

WalkedFile walk_to_file(WalkedDirectory directory, const std::string& path, std::string_view dos_name) {
    Walk walk{dos_name};
    return walk_from(std::move(directory), path, walk);
}

}  // namespace zedar::posix
