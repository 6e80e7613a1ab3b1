#include "host/dos_route_posix.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "base/error_stop.hpp"
#include "host/account_access_posix.hpp"
#include "host/directory_listing_posix.hpp"
#include "host/dos_names.hpp"

namespace zedar::posix {
namespace {

// As many links as the kernel itself follows on one path.
constexpr int most_links = 40;

// What a link leads to is used for: entered as a directory on the way, or
// as the file at the end.
enum class LinkUse { enter, read, replace };

LinkUse link_use(Use use) { return use == Use::read ? LinkUse::read : LinkUse::replace; }

// One walk to one file: what its stops name, what the file is for, and the
// links met so far.
struct Walk {
    std::string_view stop_name;
    Use use = Use::read;
    int links = 0;
    // For a way that root alone may change: why, for the stop's reason;
    // empty on every other way.
    std::string_view root_alone = {};

    [[noreturn]] void system_stop(int error = errno) const { error_stop(stop_name, std::strerror(error)); }
    // The same for a failure at a host path of the way, which the reason
    // gives where the DOS name does not say it.
    [[noreturn]] void system_stop_at(std::string_view host, int error = errno) const {
        error_stop(stop_name, std::strerror(error), searched_path(stop_name, host));
    }
};

[[noreturn]] void link_not_followed(const Walk& walk, const std::string& link, const std::string& target,
                                    const char* why) {
    error_stop(walk.stop_name, "symbolic link not followed: " + link + " -> " + target + " (" + why + ")");
}

// A name put after the host path of its directory.
void append_name(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

WalkedDirectory opened_directory(int fd, std::string path) {
    FileDescriptor owned(fd);  // closed should the sharing find no memory
    return {std::make_shared<const FileDescriptor>(std::move(owned)), std::move(path), {}};
}

// The root, or the current directory, where every walk begins.
WalkedDirectory open_start(bool from_root, const Walk& walk) {
    const char* start = from_root ? "/" : ".";
    WalkedDirectory directory = opened_directory(::open(start, O_PATH | O_DIRECTORY | O_CLOEXEC), from_root ? "/" : "");
    if (directory.fd() < 0) walk.system_stop();
    return directory;
}

// A name of a directory, how the directory spells it, and what it is
// (a link as itself).
struct Entry {
    std::string name;
    bool exists = false;
    struct stat status {};
};

Entry look_at(const WalkedDirectory& directory, std::string name, const Walk& walk) {
    Entry entry{std::move(name)};
    if (::fstatat(directory.fd(), entry.name.c_str(), &entry.status, AT_SYMLINK_NOFOLLOW) == 0) {
        entry.exists = true;
    } else if (errno != ENOENT) {
        walk.system_stop_at(directory.path_of(entry.name));
    }
    return entry;
}

// The entry a component names: the exact name when it is there; for a DOS
// name (dos_directory is then its directory's DOS name) the directory is
// listed for the first name that matches in other letter case. A link's
// target is a host path: its names are taken exactly as they are.
Entry find_entry(const WalkedDirectory& directory, std::string_view component, const std::string* dos_directory,
                 const Walk& walk) {
    Entry exact = look_at(directory, std::string(component), walk);
    if (exact.exists || !dos_directory || component == "." || component == "..") return exact;
    const std::vector<std::string> names = directory_names(directory, *dos_directory);
    const std::string_view found = entry_for(names, component);
    if (found == component) return exact;
    return look_at(directory, std::string(found), walk);
}

WalkedFile walk_host_path(WalkedDirectory from, const std::string& path, Walk& walk, LinkUse use);

[[noreturn]] void link_not_followed(const Walk& walk, const ForeignLink& link, const std::string& why) {
    link_not_followed(walk, link.link, link.target, ("its owner, " + account_name(link.owner) + ", " + why).c_str());
}

// Whether each owner of a foreign link on the way could do that with the
// file open on fd (whose host path this is); stops at the first who could
// not, saying what it could not do.
void check_owners_may(const std::vector<ForeignLink>& through, int fd, unsigned access, const char* could_not,
                      const std::string& path, const Walk& walk) {
    if (through.empty()) return;
    struct stat status;
    if (::fstat(fd, &status) != 0) walk.system_stop();
    for (const ForeignLink& link : through)
        if (!account_may(account_of(link.owner), fd, status, access))
            link_not_followed(walk, link, std::string(could_not) + " " + path);
}

// A directory entered past foreign links: each owner must be able to pass.
// On a way that root alone may change, nobody else may change it.
WalkedDirectory entered(WalkedDirectory directory, const std::vector<ForeignLink>& through, const Walk& walk) {
    directory.through = through;
    check_owners_may(directory.through, directory.fd(), search, "could not pass through", directory.path, walk);
    if (!walk.root_alone.empty()) {
        struct stat status;
        if (::fstat(directory.fd(), &status) != 0) walk.system_stop();
        if (std::string who = who_else_than_us(directory.fd(), status); !who.empty())
            error_stop(walk.stop_name, who + " can change " + (directory.path.empty() ? "." : directory.path) +
                                           ", a directory on its way" + std::string(walk.root_alone));
    }
    return directory;
}

void check_use(const WalkedFile& file, LinkUse use, const Walk& walk) {
    const std::vector<ForeignLink>& through = file.directory.through;
    if (through.empty()) return;
    const int directory = file.directory.fd();
    if (!file.exists) {
        check_owners_may(through, directory, write | search, "could not make files in", file.directory.path, walk);
        return;
    }
    const std::string path = file.directory.path_of(file.name);
    FileDescriptor fd(::openat(directory, file.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) walk.system_stop();
    switch (use) {
    case LinkUse::enter:
        check_owners_may(through, fd.get(), search, "could not enter", path, walk);
        break;
    case LinkUse::read:
        check_owners_may(through, fd.get(), read, "could not read", path, walk);
        break;
    case LinkUse::replace:
        check_owners_may(through, fd.get(), write, "could not write", path, walk);
        check_owners_may(through, directory, write | search, "could not replace files in", file.directory.path, walk);
        break;
    }
}

// The entry itself when it is no link; otherwise what the link leads to,
// when the rule lets it be followed.
WalkedFile settle(WalkedDirectory directory, Entry entry, Walk& walk, LinkUse use) {
    WalkedFile place{std::move(directory), std::move(entry.name), entry.exists, entry.status};
    if (!place.exists || !S_ISLNK(place.status.st_mode)) {
        check_use(place, use, walk);
        return place;
    }

    // The link is read through its own descriptor, so its owner and its
    // target are those of one and the same link.
    const std::string link_path = place.directory.path_of(place.name);
    FileDescriptor link(::openat(place.directory.fd(), place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat link_status;
    if (!link.valid() || ::fstat(link.get(), &link_status) != 0) walk.system_stop_at(link_path);
    if (!S_ISLNK(link_status.st_mode)) {
        Entry again = look_at(place.directory, std::move(place.name), walk);
        return settle(std::move(place.directory), std::move(again), walk, use);
    }
    char target_bytes[PATH_MAX];
    const ssize_t length = ::readlinkat(link.get(), "", target_bytes, sizeof target_bytes);
    if (length < 0) walk.system_stop_at(link_path);
    const std::string target(target_bytes, static_cast<std::size_t>(length));
    if (static_cast<std::size_t>(length) == sizeof target_bytes)
        link_not_followed(walk, link_path, target, "its target is too long");
    if (++walk.links > most_links) link_not_followed(walk, link_path, target, "too many levels of symbolic links");
    if (!walk.root_alone.empty() && link_status.st_uid != 0 && link_status.st_uid != ::geteuid())
        error_stop(walk.stop_name, "the account " + account_name(link_status.st_uid) + " owns " + link_path +
                                       ", a link on its way" + std::string(walk.root_alone));

    // Past a link of another account (root's pass, as root could go
    // anywhere), everything is checked for its owner too, from where the
    // target is looked up on.
    std::vector<ForeignLink> through = place.directory.through;
    if (link_status.st_uid != ::geteuid() && link_status.st_uid != 0)
        through.push_back({link_status.st_uid, link_path, target});
    WalkedDirectory from =
        entered(target.front() == '/' ? open_start(true, walk) : std::move(place.directory), through, walk);
    WalkedFile reached = walk_host_path(std::move(from), target, walk, use);
    if (!reached.exists) link_not_followed(walk, link_path, target, "it points to no file that exists");
    return reached;
}

// The directory a component names, or nothing when there is none by that
// name. A directory that is no link (the usual case) opens as one in one
// step, by its exact name; any other answer takes the lookup, which finds
// the name in other letter case and follows a link by the rule.
std::optional<WalkedDirectory> enter(WalkedDirectory directory, std::string_view component,
                                     const std::string* dos_directory, Walk& walk) {
    // Each path is made before its open, so that no descriptor is left
    // open should making it find no memory.
    std::string path = directory.path_of(component);
    const std::string exact(component);
    const int fd = ::openat(directory.fd(), exact.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return entered(opened_directory(fd, std::move(path)), directory.through, walk);
    Entry entry = find_entry(directory, component, dos_directory, walk);
    if (!entry.exists) return std::nullopt;
    WalkedFile place = settle(std::move(directory), std::move(entry), walk, LinkUse::enter);
    path = place.directory.path_of(place.name);
    if (!S_ISDIR(place.status.st_mode)) walk.system_stop_at(path, ENOTDIR);
    WalkedDirectory opened = opened_directory(
        ::openat(place.directory.fd(), place.name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
        std::move(path));
    struct stat status;
    if (opened.fd() < 0 || ::fstat(opened.fd(), &status) != 0) walk.system_stop_at(opened.path);
    if (!same_file(status, place.status)) error_stop(walk.stop_name, "a directory on its way was replaced while it was opened");
    return entered(std::move(opened), place.directory.through, walk);
}

// A host path from a directory, by its exact names: the last one settled,
// the others entered.
WalkedFile walk_host_path(WalkedDirectory from, const std::string& path, Walk& walk, LinkUse use) {
    std::vector<std::string> components;
    std::string component;
    for (char c : path + '/') {
        if (c != '/') {
            component.push_back(c);
        } else if (!component.empty() && component != ".") {
            components.push_back(std::move(component));
            component.clear();
        } else {
            component.clear();
        }
    }
    if (components.empty()) components.push_back(".");
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        std::optional<WalkedDirectory> next = enter(std::move(from), components[i], nullptr, walk);
        if (!next) walk.system_stop_at(from.path_of(components[i]), ENOENT);
        from = std::move(*next);
    }
    Entry last = look_at(from, components.back(), walk);
    return settle(std::move(from), std::move(last), walk, use);
}

// How far a DOS name's directories lead: the deepest one reached, and the
// number of components entered (all of them but the last for a file).
struct Reached {
    WalkedDirectory directory;
    std::size_t entered = 0;
};

Reached enter_dos_directories(WalkedDirectory from, const std::string& dos_start, const DosNameParts& parts,
                              std::size_t count, Walk& walk) {
    Reached reached{std::move(from)};
    std::string dos_directory = dos_start + std::string(parts.start);
    for (; reached.entered < count; ++reached.entered) {
        const std::size_t i = reached.entered;
        std::optional<WalkedDirectory> next = enter(reached.directory, parts.components[i], &dos_directory, walk);
        if (!next) break;
        reached.directory = std::move(*next);
        dos_directory = dos_start + std::string(parts.written_through[i]);
    }
    return reached;
}

// The stop for a directory of a DOS name that is not there, searched for
// in the deepest one reached.
[[noreturn]] void missing_directory(const std::string& dos_start, const DosNameParts& parts, const Reached& reached,
                                    const Walk& walk) {
    const std::string dos_directory =
        dos_directory_prefix(dos_start + std::string(parts.written_through[reached.entered]));
    error_stop(walk.stop_name, "the directory " + dos_directory + " does not exist",
               searched_path(dos_directory, reached.directory.path_of(parts.components[reached.entered])));
}

WalkedFile route_file_from(WalkedDirectory from, const std::string& dos_start, std::string_view dos_name,
                           Walk& walk) {
    const DosNameParts parts = split_dos_name(dos_name);
    if (parts.components.empty()) {
        Entry itself = look_at(from, ".", walk);
        return settle(std::move(from), std::move(itself), walk, link_use(walk.use));
    }
    const std::size_t directories = parts.components.size() - 1;
    Reached reached = enter_dos_directories(std::move(from), dos_start, parts, directories, walk);
    if (reached.entered < directories) missing_directory(dos_start, parts, reached, walk);
    const std::string dos_directory =
        dos_start + std::string(directories > 0 ? parts.written_through[directories - 1] : parts.start);
    Entry last = find_entry(reached.directory, parts.components.back(), &dos_directory, walk);
    return settle(std::move(reached.directory), std::move(last), walk, link_use(walk.use));
}

}  // namespace

std::string WalkedDirectory::path_of(std::string_view name) const {
    std::string name_path = path;
    append_name(name_path, name);
    return name_path;
}

WalkedFile route_to_file(std::string_view dos_name, std::string_view stop_name, Use use) {
    Walk walk{stop_name, use};
    return route_file_from(open_start(split_dos_name(dos_name).from_root, walk), {}, dos_name, walk);
}

WalkedFile route_to_file(WalkedDirectory from, std::string_view dos_directory, std::string_view dos_name,
                         std::string_view stop_name, Use use) {
    Walk walk{stop_name, use};
    return route_file_from(std::move(from), std::string(dos_directory), dos_name, walk);
}

WalkedDirectory route_to_directory(std::string_view dos_name, std::string_view stop_name) {
    Walk walk{stop_name};
    const DosNameParts parts = split_dos_name(dos_name);
    const std::size_t count = parts.components.size();
    Reached reached = enter_dos_directories(open_start(parts.from_root, walk), {}, parts, count, walk);
    if (reached.entered < count) missing_directory({}, parts, reached, walk);
    return std::move(reached.directory);
}

std::optional<WalkedDirectory> route_to_existing_directory(std::string_view dos_name, std::string_view stop_name) {
    Walk walk{stop_name};
    const DosNameParts parts = split_dos_name(dos_name);
    const std::size_t count = parts.components.size();
    Reached reached = enter_dos_directories(open_start(parts.from_root, walk), {}, parts, count, walk);
    if (reached.entered < count) return std::nullopt;
    return std::move(reached.directory);
}

std::vector<std::string> directory_names(const WalkedDirectory& directory, std::string_view dos_directory) {
    FileDescriptor readable(::openat(directory.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = readable.valid() ? ::fdopendir(readable.get()) : nullptr;
    const std::string dos_name = dos_directory_name(dos_directory);
    if (!listing) {
        const int error = errno;
        error_stop(dos_name, std::string("cannot list the directory: ") + std::strerror(error),
                   searched_path(dos_name, directory.path));
    }
    readable.release();
    return list_directory(listing, dos_name);
}

WalkedFile route_to_host_file(const std::string& host_path, std::string_view stop_name, Use use) {
    Walk walk{stop_name, use};
    return walk_host_path(open_start(host_path.starts_with('/'), walk), host_path, walk, link_use(use));
}

std::string who_else_than_us(int fd, struct stat status) {
    if (status.st_uid == ::geteuid()) status.st_uid = 0;
    return who_else_could_change(fd, status);
}

WalkedFile route_to_root_only_file(const std::string& host_path, std::string_view stop_name, std::string_view why) {
    Walk walk{stop_name, Use::read, 0, why};
    WalkedDirectory root = entered(open_start(true, walk), {}, walk);
    return walk_host_path(std::move(root), host_path, walk, LinkUse::read);
}

void check_reach(const WalkedFile& file, Use use, std::string_view stop_name) {
    check_use(file, link_use(use), Walk{stop_name, use});
}

WalkedFile follow(WalkedDirectory directory, std::string name, std::string_view stop_name, Use use) {
    Walk walk{stop_name, use};
    Entry entry = look_at(directory, std::move(name), walk);
    return settle(std::move(directory), std::move(entry), walk, link_use(use));
}

}  // namespace zedar::posix

namespace zedar {

// The host path of the names found; past a directory that is not there,
// the rest as written.
std::string host_path(std::string_view dos_name) {
    posix::Walk walk{dos_name};
    const DosNameParts parts = split_dos_name(dos_name);
    const std::size_t count = parts.components.size();
    posix::Reached reached =
        posix::enter_dos_directories(posix::open_start(parts.from_root, walk), {}, parts, count ? count - 1 : 0, walk);
    std::string path = reached.directory.path;
    std::size_t next = reached.entered;
    if (next + 1 == count) {
        const std::string dos_directory(next > 0 ? parts.written_through[next - 1] : parts.start);
        path = reached.directory.path_of(posix::find_entry(reached.directory, parts.components.back(), &dos_directory, walk).name);
        ++next;
    }
    for (; next < count; ++next) posix::append_name(path, parts.components[next]);
    return path.empty() ? std::string(".") : path;
}

}  // namespace zedar
