#include "host/link_walk_posix.hpp"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "base/error_stop.hpp"
#include "host/kept_directories.hpp"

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

// The directories the run has walked to, by the host path they were walked
// by ("/" and "" for the starts); none while no KeptDirectories lives. Each
// was reached under the rule for links, so going on from it is the walk
// that would have been made then; a run opens a handful of them.
bool keeping = false;
std::vector<WalkedDirectory> kept;

const WalkedDirectory* kept_directory(std::string_view path) {
    if (!keeping) return nullptr;
    for (const WalkedDirectory& directory : kept)
        if (directory.path == path) return &directory;
    return nullptr;
}

const WalkedDirectory& keep(const WalkedDirectory& directory) {
    if (keeping && !kept_directory(directory.path)) kept.push_back(directory);
    return directory;
}

// A name put after the host path of its directory.
void append_name(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

WalkedDirectory opened_directory(int fd, std::string path) {
    FileDescriptor owned(fd);  // closed should the sharing find no memory
    return {std::make_shared<const FileDescriptor>(std::move(owned)), std::move(path)};
}

WalkedDirectory open_start(const std::string& path, std::string_view dos_name) {
    const bool absolute = !path.empty() && path.front() == '/';
    if (const WalkedDirectory* start = kept_directory(absolute ? "/" : "")) return *start;
    WalkedDirectory start = opened_directory(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC),
                                             absolute ? "/" : "");
    if (start.fd() < 0) system_error_stop(dos_name);
    return keep(start);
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
    // says why it cannot enter. Each path is made before its open, so that
    // no descriptor is left open should making it find no memory.
    std::string path = directory.path_of(name);
    const int fd = ::openat(directory.fd(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return opened_directory(fd, std::move(path));
    WalkedFile place = settle(std::move(directory), name, walk);
    if (!place.exists) {
        errno = ENOENT;
        system_error_stop(walk.dos_name);
    }
    if (!S_ISDIR(place.status.st_mode)) {
        errno = ENOTDIR;
        system_error_stop(walk.dos_name);
    }
    path = place.directory.path_of(place.name);
    WalkedDirectory entered = opened_directory(
        ::openat(place.directory.fd(), place.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
        std::move(path));
    struct stat status;
    if (entered.fd() < 0 || ::fstat(entered.fd(), &status) != 0) system_error_stop(walk.dos_name);
    if (!same_file(status, place.status)) error_stop(walk.dos_name, "a directory on its way was replaced while it was opened");
    return entered;
}

// The directory at the end of a relative path in one step, where the system
// can refuse every link on the way (and at the end) itself: then the way
// holds only directories, and the walk one component at a time would have
// entered each as it is. -1 for any other answer (a link on the way, a
// system without the call), which leaves the way to that walk.
int open_without_links([[maybe_unused]] int directory, [[maybe_unused]] const std::string& path) {
#if defined(SYS_openat2) && defined(RESOLVE_NO_SYMLINKS)
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, directory, path.c_str(), &how, sizeof how));
#else
    return -1;
#endif
}

// Enters the first count components, from the deepest directory among them
// that the run has walked to already: the rest in one step where no link
// is on it, else one component at a time. Only the directory entered last
// is kept, whichever way it was reached, so that a directory above it
// swapped meanwhile is met afresh by the next file's walk, as it was met
// before anything was kept. A way with ".." on it is neither taken from
// the kept directories nor kept: where ".." leads depends on where the
// directory before it stands now, which may have been moved since.
WalkedDirectory enter_all(WalkedDirectory directory, const std::vector<std::string>& components, std::size_t count,
                          Walk& walk) {
    const auto way_end = components.begin() + static_cast<std::ptrdiff_t>(count);
    const bool keepable = keeping && std::find(components.begin(), way_end, "..") == way_end;
    std::size_t entered = 0;
    if (keepable) {
        std::string path = directory.path;
        for (std::size_t i = 0; i < count; ++i) {
            append_name(path, components[i]);
            if (const WalkedDirectory* known = kept_directory(path)) {
                directory = *known;
                entered = i + 1;
            }
        }
    }
    if (entered == count) return directory;
    const auto kept_if_keepable = [keepable](WalkedDirectory reached) {
        return keepable ? keep(reached) : reached;
    };
    if (count - entered > 1) {
        std::string rest = components[entered];
        std::string path = directory.path_of(rest);
        for (std::size_t i = entered + 1; i < count; ++i) {
            append_name(rest, components[i]);
            append_name(path, components[i]);
        }
        const int fd = open_without_links(directory.fd(), rest);
        if (fd >= 0) return kept_if_keepable(opened_directory(fd, std::move(path)));
    }
    for (std::size_t i = entered; i < count; ++i) directory = enter(std::move(directory), components[i], walk);
    return kept_if_keepable(std::move(directory));
}

// Walks a path from a directory; the last component is settled, not entered.
WalkedFile walk_from(WalkedDirectory directory, const std::string& path, Walk& walk) {
    std::vector<std::string> components = components_of(path);
    if (components.empty()) components.push_back(".");
    directory = enter_all(std::move(directory), components, components.size() - 1, walk);
    return settle(std::move(directory), components.back(), walk);
}

// The name itself when it is no link; otherwise what the link leads to,
// when the rule lets it be followed.
WalkedFile settle(WalkedDirectory directory, const std::string& name, Walk& walk) {
    WalkedFile place{std::move(directory), name};
    if (::fstatat(place.directory.fd(), name.c_str(), &place.status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) system_error_stop(walk.dos_name);
        return place;
    }
    place.exists = true;
    if (!S_ISLNK(place.status.st_mode)) return place;

    // The link is read through its own descriptor, so its owner and its
    // target are those of one and the same link.
    const std::string link_path = place.directory.path_of(name);
    FileDescriptor link(::openat(place.directory.fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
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

std::string WalkedDirectory::path_of(std::string_view name) const {
    std::string name_path = path;
    append_name(name_path, name);
    return name_path;
}

WalkedFile walk_to_file(const std::string& host_path, std::string_view dos_name) {
    Walk walk{dos_name};
    return walk_from(open_start(host_path, dos_name), host_path, walk);
}

WalkedDirectory walk_to_directory(const std::string& host_path, std::string_view dos_name) {
    Walk walk{dos_name};
    const std::vector<std::string> components = components_of(host_path);
    return enter_all(open_start(host_path, dos_name), components, components.size(), walk);
}

WalkedFile walk_to_file(WalkedDirectory directory, const std::string& path, std::string_view dos_name) {
    Walk walk{dos_name};
    return walk_from(std::move(directory), path, walk);
}

}  // namespace zedar::posix

namespace zedar {

KeptDirectories::KeptDirectories() : outermost_(!posix::keeping) { posix::keeping = true; }

KeptDirectories::~KeptDirectories() {
    if (!outermost_) return;
    posix::kept.clear();
    posix::keeping = false;
}

}  // namespace zedar
