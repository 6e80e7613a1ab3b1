// The host files on a POSIX system: every file reached by the one route
// from its DOS name over open directory descriptors (dos_route_posix), every
// check made on the file opened, so that nothing swapped in between a check
// and a use wins.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#if __has_include(<linux/capability.h>)
#include <linux/capability.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/error_stop.hpp"
#include "host/host_files.hpp"
#include "host/account_access_posix.hpp"
#include "host/dos_route_posix.hpp"
#include "host/extended_attributes_posix.hpp"
#include "host/live_temporaries_posix.hpp"
#include "host/descriptors.hpp"
#include "host/descriptors_posix.hpp"
#include "host/temporary_file_note.hpp"
#include "host/temporary_names.hpp"

namespace zedar {

namespace {

using posix::FileDescriptor;
using posix::WalkedDirectory;
using posix::WalkedFile;

// The error stop for a failed system call: the file, and the system's own
// words for what went wrong.
[[noreturn]] void system_error_stop(std::string_view dos_name, int error = errno) {
    error_stop(dos_name, std::strerror(error));
}

class HostInput final : public ByteSource {
public:
    HostInput(FileDescriptor fd, std::string_view dos_name) : fd_(std::move(fd)), dos_name_(dos_name) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        ssize_t n = read_some(fd_.get(), buffer, size);
        if (n < 0) system_error_stop(dos_name_);
        return static_cast<std::size_t>(n);
    }

private:
    FileDescriptor fd_;
    std::string dos_name_;
};

// The running user, asked once: the program never changes it.
uid_t running_user() {
    static const uid_t user = ::geteuid();
    return user;
}

// As root, a file with more than one name may be any file of the system
// that the tree's account linked into the tree (where the system lets it:
// fs.protected_hardlinks off). It is used only as the tree's account, the
// owner of the directory it is found in, could have used it itself: read
// it, or write it and replace it in that directory.
void check_other_names(int directory, int file, const struct stat& status, unsigned access, std::string_view dos_name) {
    if (running_user() != 0 || status.st_nlink < 2) return;
    struct stat owner;
    if (::fstat(directory, &owner) != 0) system_error_stop(dos_name);
    const posix::Account tree = posix::account_of(owner.st_uid);
    const bool writes = (access & posix::write) != 0;
    if (posix::account_may(tree, file, status, access) &&
        (!writes || posix::account_may(tree, directory, owner, posix::write | posix::search)))
        return;
    error_stop(dos_name, "it has more than one name, and the BBS's account, " + posix::account_name(owner.st_uid) +
                             ", could not " + (writes ? "write" : "read") + " it itself");
}

// Only a regular file is read, so a device or a FIFO put in the BBS tree
// can't hang the run, and the file opened must be the one looked at. A
// file that is not there, or that the system would not open, is searched
// for at its host path, which the stop gives.
FileDescriptor open_regular(const WalkedFile& file, std::string_view dos_name, std::string_view when_missing = {}) {
    const auto not_opened = [&](std::string cause) {
        error_stop(dos_name, std::move(cause), searched_path(dos_name, file.directory.path_of(file.name)));
    };
    if (!file.exists) not_opened(when_missing.empty() ? std::strerror(ENOENT) : std::string(when_missing));
    if (!S_ISREG(file.status.st_mode)) not_opened("not a regular file");
    posix::OpenedFile opened = posix::open_for_reading(file.directory.fd(), file.name.c_str(), O_NOFOLLOW);
    if (!opened.fd.valid()) not_opened(std::strerror(opened.error));
    if (!posix::same_file(opened.status, file.status)) error_stop(dos_name, "the file was replaced while it was opened");
    check_other_names(file.directory.fd(), opened.fd.get(), opened.status, posix::read, dos_name);
    return std::move(opened.fd);
}

// Whether a name of a directory may be the file a search finds: a regular
// file where any link leads (the rule for links is kept when it is opened),
// its name not beginning with ".". A link that leads nowhere, or in a
// loop, is no file at all.
bool may_be_found(const WalkedDirectory& directory, const std::string& name, std::string_view dos_name) {
    if (name.empty() || name[0] == '.') return false;
    struct stat status;
    if (::fstatat(directory.fd(), name.c_str(), &status, 0) == 0) return S_ISREG(status.st_mode);
    if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return false;
    system_error_stop(dos_name);
}

// A directory's host path for a reason: where the system says it is.
std::string shown_path(int directory) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(directory);
    const ssize_t size = ::readlink(link.c_str(), path, sizeof path);
    return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string("a directory");
}

// As root, the run's configuration (ZEDAR.CFG, ZEDAR.CLR) says where the
// BBS's tree is and what goes into every menu: another account that could
// change it, or a directory on its way, would choose what a run as root
// reads and replaces. The run stops instead, saying to run as that account.
void check_only_root_may_change(const WalkedFile& file, int fd, std::string_view dos_name) {
    if (running_user() != 0) return;
    const auto refuse = [dos_name](const std::string& who, const std::string& what) {
        error_stop(dos_name, who + " can change " + what +
                                 "; a run as root reads no configuration that another account could change: run "
                                 "ZEDAR as the BBS's own account instead (its systemd unit, or cron as that account)");
    };
    struct stat status;
    if (::fstat(fd, &status) != 0) system_error_stop(dos_name);
    if (std::string who = posix::who_else_could_change(fd, status); !who.empty()) refuse(who, "it");
    FileDescriptor directory(::openat(file.directory.fd(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid() || ::fstat(directory.get(), &status) != 0) system_error_stop(dos_name);
    for (;;) {
        if (std::string who = posix::who_else_could_change(directory.get(), status); !who.empty())
            refuse(who, shown_path(directory.get()) + ", a directory on its way");
        FileDescriptor parent(::openat(directory.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat above;
        if (!parent.valid() || ::fstat(parent.get(), &above) != 0) system_error_stop(dos_name);
        if (posix::same_file(above, status)) return;  // the root
        directory = std::move(parent);
        status = above;
    }
}

// The file by that name, open, when it is one DOS would find: not marked
// hidden or system where the file system keeps such marks.
std::unique_ptr<ByteSource> open_if_ordinary(const WalkedDirectory& directory, const std::string& name,
                                             std::string_view dos_name) {
    if (!may_be_found(directory, name, dos_name)) return nullptr;
    const WalkedFile file = posix::follow(directory, name, dos_name, posix::Use::read);
    FileDescriptor fd = open_regular(file, dos_name);
    if (posix::marked_hidden_or_system(fd.get())) return nullptr;
    check_only_root_may_change(file, fd.get(), dos_name);
    return std::make_unique<HostInput>(std::move(fd), dos_name);
}

// A file that a root run creates in the BBS tree (an empty FAREA.DAT, a
// menu for a new level) is given to the owner and group of the directory
// it is made in (its status, or nothing when looking at it failed), as if
// the BBS's own account had made it: a FAREA.DAT left to root would shut
// the BBS out of its own file-area list. Any other user keeps what it makes.
void give_to_directory_owner(int fd, const struct stat* directory, std::string_view dos_name) {
    if (running_user() != 0) return;
    if (!directory || ::fchown(fd, directory->st_uid, directory->st_gid) != 0) system_error_stop(dos_name);
}

// A directory's own status, for the owner of the files made in it.
std::optional<struct stat> status_of(int directory) {
    std::optional<struct stat> status{std::in_place};
    if (::fstat(directory, &*status) != 0) status.reset();
    return status;
}

// The directory's names, once the stale temporary files among them are
// removed: the listing every later name in it is looked up in. A run killed
// before it could remove its temporary file (SIGKILL, a power cut) left it
// behind, and nobody else will remove it; one that a live run holds stays.
std::vector<std::string> list_and_sweep(const WalkedDirectory& directory, std::string_view dos_directory) {
    std::vector<std::string> names = posix::directory_names(directory, dos_directory);
    std::erase_if(names, [&](const std::string& name) {
        return temporary_maker(name) && posix::remove_if_abandoned(directory.fd(), name, dos_directory);
    });
    return names;
}

// A file without a name is given one, for the rename: directly where the
// system allows it, else through its entry in /proc.
bool link_unnamed(int fd, int directory, const std::string& name) {
    if (::linkat(fd, "", directory, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Whether unnamed temporary files can be given a name later: root may link
// one directly, anybody else needs /proc.
bool unnamed_files_can_be_named() {
    static const bool can = running_user() == 0 || ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Whether the run may write any file whatever its permission bits, as root
// may unless its powers were taken away (a service's empty capability set).
bool overrides_permission_bits() {
#if __has_include(<linux/capability.h>)
    static const bool overrides = [] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        return ::syscall(SYS_capget, &header, data) == 0 && (data[0].effective & (1u << CAP_DAC_OVERRIDE)) != 0;
    }();
    return overrides;
#else
    return false;
#endif
}

// The DOS name of a file in a directory, as the stops name it: formed only
// when one does, not for every file replaced. Once the file is found, its
// host path goes with the stops where the DOS name does not say it.
class DosName {
public:
    DosName(const DosDirectory& directory, std::string_view file_name)
        : directory_(&directory), file_name_(file_name) {}
    std::string full() const { return directory_->dos_path(file_name_); }
    void found_at(std::string host_path) { host_path_ = std::move(host_path); }
    [[noreturn]] void stop(std::string cause) const {
        const std::string name = full();
        error_stop(name, std::move(cause), host_path_.empty() ? std::string() : searched_path(name, host_path_));
    }
    // The error stop for a failed system call, with the system's own words.
    [[noreturn]] void system_stop(int error) const { stop(std::strerror(error)); }
    // The error stop for the new file that the directory itself refused
    // (one the run may not write, a full inode table): the directory is to
    // blame, not the menu, which may not exist yet. host_directory is
    // where the file was to be made; one that a link led to elsewhere is
    // named by its host path.
    [[noreturn]] void refused_by_directory(int error, const std::string& host_directory, bool elsewhere) const {
        const std::string cause = std::strerror(error);
        if (elsewhere) error_stop(full(), "its new file cannot be made in " + host_directory + ": " + cause);
        const std::string& directory = directory_->dos_prefix();
        error_stop(directory, "a new menu (" + file_name_ + ") cannot be made in it: " + cause,
                   searched_path(directory, host_directory));
    }

private:
    const DosDirectory* directory_;
    std::string file_name_;
    std::string host_path_;
};

// The file a name in a directory stands for. A name that is no link (the
// usual case) is looked at once, through the directory's own descriptor,
// which is borrowed; a link is walked by the rule, and the directory where
// it leads is held here.
struct Target {
    int directory = -1;
    std::optional<WalkedDirectory> elsewhere;
    std::string name;
    bool exists = false;
    struct stat status {};
    // Whether the file system says the file may be changed at all (no
    // immutable or append-only mark); false where it keeps no such marks.
    bool known_changeable = false;
};

// The status of a name without following a link, with the marks of the
// file system where it keeps them. Every file system tells the owner, the
// mode and the rest; one that did not could not have the old menu's kept,
// and counts as failing the look.
bool look_at(Target& target) {
    struct statx about;
    constexpr unsigned wanted = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_INO;
    if (::statx(target.directory, target.name.c_str(), AT_SYMLINK_NOFOLLOW, wanted, &about) != 0) return false;
    if ((about.stx_mask & wanted) != wanted) {
        errno = EOPNOTSUPP;
        return false;
    }
    target.status.st_mode = about.stx_mode;
    target.status.st_nlink = about.stx_nlink;
    target.status.st_uid = about.stx_uid;
    target.status.st_gid = about.stx_gid;
    target.status.st_ino = about.stx_ino;
    target.status.st_dev = makedev(about.stx_dev_major, about.stx_dev_minor);
    constexpr std::uint64_t unchangeable = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    target.known_changeable = (about.stx_attributes_mask & unchangeable) == unchangeable &&
                              (about.stx_attributes & unchangeable) == 0;
    return true;
}

// A file reached elsewhere: through a link, or by a name with directories
// of its own. Its directory is held here.
Target target_of(WalkedFile walked) {
    Target target{walked.directory.fd(), std::move(walked.directory), std::move(walked.name)};
    target.exists = walked.exists;
    target.status = walked.status;
    return target;
}

// The file a plain name of the directory stands for: the name itself when
// it is no link (the usual case), looked at once through the directory's
// own descriptor, which is borrowed; a link is followed by the rule.
Target find_target(const WalkedDirectory& directory, std::string name, const DosName& dos_name) {
    Target target{directory.fd(), std::nullopt, std::move(name)};
    if (!look_at(target)) {
        if (errno != ENOENT) dos_name.system_stop(errno);
    } else {
        target.exists = true;
        if (S_ISLNK(target.status.st_mode))
            return target_of(posix::follow(directory, std::move(target.name), dos_name.full(), posix::Use::replace));
    }
    if (!directory.through.empty())
        posix::check_reach({directory, target.name, target.exists, target.status}, posix::Use::replace, dos_name.full());
    return target;
}

// Whether the running user may write the file, as DOS asked when opening a
// file for output. Its status tells for a run that may write any file and
// for the file's owner; for anybody else group bits and access lists
// decide, and the system is asked by opening the file for writing (nothing
// is written). It is asked too where the file system does not say whether
// the file is marked immutable or append-only, which nobody may replace.
void check_writable(const Target& target, const DosName& dos_name) {
    const bool owner_may = target.status.st_uid == running_user() && (target.status.st_mode & S_IWUSR) != 0;
    if (target.known_changeable && (owner_may || overrides_permission_bits())) return;
    FileDescriptor fd(::openat(target.directory, target.name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) dos_name.system_stop(errno);
    if (!posix::same_file(status, target.status) || (status.st_mode & 0222) == 0)
        dos_name.stop("the file was replaced while it was opened");
}

// Whether the file may be replaced, as DOS would have opened it for output.
void check_replaceable(const Target& target, const DosName& dos_name) {
    if (!S_ISREG(target.status.st_mode)) dos_name.stop("not a regular file");
    // The DOS read-only attribute: no write permission bit, whoever runs the
    // program. Renaming over it would replace it behind the protection's back.
    if ((target.status.st_mode & 0222) == 0) dos_name.stop("read-only");
    check_writable(target, dos_name);
    if (target.status.st_nlink > 1) {
        FileDescriptor old(::openat(target.directory, target.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!old.valid()) dos_name.system_stop(errno);
        check_other_names(target.directory, old.get(), target.status, posix::write, dos_name.full());
    }
}

}  // namespace

struct ReplacementDirectory::Host {
    // The directory, reached at the first file replaced, and its names as
    // listed then with the run's own new ones since: a file's name is found
    // in them in any case without listing the directory again.
    std::optional<WalkedDirectory> directory;
    bool listed = false;
    std::vector<std::string> names;
    unsigned long process = 0;  // in the names of this run's temporary files
    // The directories renames changed, to be flushed once at the end: the
    // directory itself, and where allowed links lead.
    bool directory_renamed = false;
    std::vector<WalkedDirectory> elsewhere;

    // The directory's own status, looked at once, when a file new to it
    // is to be given to its owner; nothing when the look failed (errno).
    const struct stat* status() {
        if (!looked_at_) status_ = status_of(directory->fd());
        looked_at_ = true;
        return status_ ? &*status_ : nullptr;
    }

    // Reached at the first file replaced, whose DOS name its stops name.
    void open(const DosDirectory& dos_names, std::string_view dos_name) {
        directory = posix::route_to_directory(dos_names.dos_prefix(), dos_name);
        names = list_and_sweep(*directory, dos_names.dos_directory());
        listed = true;
        process = static_cast<unsigned long>(::getpid());
    }

    void note_rename(const Target& target) {
        if (!target.elsewhere) {
            if (!target.exists) add_entry(names, target.name);
            directory_renamed = true;
            return;
        }
        struct stat status, known;
        if (::fstat(target.directory, &status) != 0) return;
        if (::fstat(directory->fd(), &known) == 0 && posix::same_file(status, known)) {
            directory_renamed = true;
            return;
        }
        for (const WalkedDirectory& other : elsewhere)
            if (::fstat(other.fd(), &known) == 0 && posix::same_file(status, known)) return;
        elsewhere.push_back(*target.elsewhere);
    }

    // Flushes every one; the errno of the first failure, 0 when none failed.
    int flush_all() {
        int failure = 0;
        const auto flush_one = [&failure](const WalkedDirectory& changed) {
            FileDescriptor readable(::openat(changed.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if ((!readable.valid() || ::fsync(readable.get()) != 0) && failure == 0) failure = errno;
        };
        if (directory_renamed) flush_one(*directory);
        for (const WalkedDirectory& changed : elsewhere) flush_one(changed);
        directory_renamed = false;
        elsewhere.clear();
        return failure;
    }

    // Whether new files take an ACL from the directory's default, asked
    // once for all its menus.
    bool gives_default_acl() {
        if (!default_acl_) default_acl_ = posix::gives_default_acl(directory->fd());
        return *default_acl_;
    }

private:
    bool looked_at_ = false;
    std::optional<struct stat> status_;
    std::optional<bool> default_acl_;
};

namespace {

class Replacement final : public ByteSink {
public:
    // The target has passed check_replaceable, where it exists.
    Replacement(ReplacementDirectory::Host& host, Target target, DosName dos_name, bool unnamed)
        : host_(host), target_(std::move(target)), dos_name_(std::move(dos_name)) {
        if (unnamed && unnamed_files_can_be_named()) open_unnamed();
        if (!fd_.valid()) open_named();
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    ~Replacement() override {
        fd_.reset();
        if (!temporary_.empty()) ::unlinkat(target_.directory, temporary_.c_str(), 0);
        note_temporary_file(-1, nullptr);
    }

    void write_bytes(const char* data, std::size_t size) override {
        if (!write_all(fd_.get(), data, size)) dos_name_.system_stop(errno);
    }

    // The file is closed after the rename, so that its lock proves it
    // alive until it has the menu's name; everything was flushed before.
    void commit() override {
        if (::fsync(fd_.get()) != 0) dos_name_.system_stop(errno);
        if (temporary_.empty()) give_name();
        if (::renameat(target_.directory, temporary_.c_str(), target_.directory, target_.name.c_str()) != 0)
            dos_name_.system_stop(errno);
        temporary_.clear();
        note_temporary_file(-1, nullptr);
        host_.note_rename(target_);
        if (!fd_.close()) dos_name_.system_stop(errno);
    }

    // The new file is the old one's in owner, group, mode and extended
    // attributes (its ACL among them). Giving a file
    // away takes root; any other user keeps at least the group where it
    // belongs to it, and otherwise what the system gives. Called once the
    // replacement is whole, so that its destructor removes a named
    // temporary file when this fails.
    void keep_owner_and_mode() {
        const struct stat& old = target_.status;
        struct stat now;
        if (::fstat(fd_.get(), &now) != 0) dos_name_.system_stop(errno);
        const bool given = now.st_uid != old.st_uid || now.st_gid != old.st_gid;
        if (given && ::fchown(fd_.get(), old.st_uid, old.st_gid) != 0) {
            if (errno != EPERM && errno != EINVAL) dos_name_.system_stop(errno);
            if (::fchown(fd_.get(), static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM && errno != EINVAL)
                dos_name_.system_stop(errno);
        }
        // After the owner, which may clear the set-ID bits. A menu is no
        // program: it never keeps them (nor a file capability, which is
        // not carried with the attributes).
        const mode_t mode = old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
        if ((given || (now.st_mode & 07777) != mode) && ::fchmod(fd_.get(), mode) != 0) dos_name_.system_stop(errno);
        // After the mode, which an ACL then sets again as it must be.
        const bool default_acl = target_.elsewhere ? posix::gives_default_acl(target_.directory) : host_.gives_default_acl();
        posix::carry_extended_attributes({target_.directory, target_.name, old}, fd_.get(), default_acl,
                                         dos_name_.full());
    }

    // A menu new to the board belongs where it is made, as every file a
    // root run creates; DISPLAY's own status is looked at once for all the
    // new menus of a run.
    void give_to_directory_owner() {
        if (!target_.elsewhere) return zedar::give_to_directory_owner(fd_.get(), host_.status(), dos_name_.full());
        const std::optional<struct stat> elsewhere = status_of(target_.directory);
        zedar::give_to_directory_owner(fd_.get(), elsewhere ? &*elsewhere : nullptr, dos_name_.full());
    }

private:
    // A file with no name is never left behind, whatever ends the process.
    void open_unnamed() {
        fd_.adopt(::openat(target_.directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        // File systems without unnamed files say so in one of these ways.
        if (!fd_.valid() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) refused(errno);
        // Held before it is given a name, which no sweep can then take.
        if (fd_.valid()) posix::hold_as_live(fd_.get());
    }

    // The name is noted before it is made, so that a signal ending the run
    // right after cannot leave it behind; one that comes before removes a
    // name that is not there yet, which does no harm.
    void open_named() {
        for (int count = 0; count < 100; ++count) {
            std::string name = noted_temporary_name(count);
            fd_.adopt(
                ::openat(target_.directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (fd_.valid() && posix::hold_as_live(fd_.get()) && still_named(name)) return take_temporary(std::move(name));
            note_temporary_file(-1, nullptr);  // the name is somebody else's, or a sweep's
            if (!fd_.valid() && errno != EEXIST) refused(errno);
            fd_.reset();
        }
        dos_name_.stop("no free name for a temporary file beside it");
    }

    void give_name() {
        for (int count = 0; count < 100; ++count) {
            std::string name = noted_temporary_name(count);
            if (link_unnamed(fd_.get(), target_.directory, name)) return take_temporary(std::move(name));
            note_temporary_file(-1, nullptr);  // the name is somebody else's
            if (errno != EEXIST) refused(errno);
        }
        dos_name_.stop("no free name for a temporary file beside it");
    }

    // The count-th temporary name, noted for the signal handler to remove.
    std::string noted_temporary_name(int count) const {
        std::string name = temporary_name(target_.name, host_.process, count);
        note_temporary_file(target_.directory, name.c_str());
        return name;
    }

    void take_temporary(std::string name) { temporary_ = std::move(name); }

    [[noreturn]] void refused(int error) const {
        const WalkedDirectory& where = target_.elsewhere ? *target_.elsewhere : *host_.directory;
        dos_name_.refused_by_directory(error, where.path, target_.elsewhere.has_value());
    }

    // Whether the new file still has the name it was made by: a sweep that
    // took it before the lock was held has removed it.
    bool still_named(const std::string& name) const {
        struct stat named, opened;
        return ::fstatat(target_.directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
               ::fstat(fd_.get(), &opened) == 0 && posix::same_file(named, opened);
    }

    ReplacementDirectory::Host& host_;
    Target target_;
    DosName dos_name_;
    FileDescriptor fd_;
    std::string temporary_;  // the temporary file's name while it has one
};

}  // namespace

std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name, std::string_view when_missing) {
    return std::make_unique<HostInput>(open_regular(posix::route_to_file(dos_name, dos_name), dos_name, when_missing),
                                       dos_name);
}

// The exact name first, where it is no pattern; then every name of the
// directory in byte order.
std::optional<FoundInput> open_found_input(std::string_view dos_name) {
    const DosNameParts parts = split_dos_name(dos_name);
    if (parts.components.empty()) return std::nullopt;
    const std::string pattern(parts.components.back());
    const std::string dos_directory(dos_name.substr(0, dos_name.size() - pattern.size()));
    std::optional<WalkedDirectory> directory = posix::route_to_existing_directory(dos_directory, dos_name);
    if (!directory) return std::nullopt;
    if (!is_pattern(pattern))
        if (std::unique_ptr<ByteSource> source = open_if_ordinary(*directory, pattern, dos_name))
            return FoundInput{pattern, std::move(source)};
    for (const std::string& name : posix::directory_names(*directory, dos_directory)) {
        if (!matches_pattern(name, pattern)) continue;
        if (std::unique_ptr<ByteSource> source = open_if_ordinary(*directory, name, name))
            return FoundInput{name, std::move(source)};
    }
    return std::nullopt;
}

namespace {

// The directory refused the empty list the BBS's own record access would
// have made: the stop blames the directory.
[[noreturn]] void refused_new_list(std::string_view dos_name, const std::string& host_directory) {
    const std::string cause = std::strerror(errno);
    const DosNameParts parts = split_dos_name(dos_name);
    const std::string_view list = parts.components.back();
    const std::string directory = dos_directory_prefix(dos_name.substr(0, dos_name.size() - list.size()));
    error_stop(directory, "an empty " + std::string(list) + " cannot be made in it: " + cause,
               searched_path(directory, host_directory));
}

}  // namespace

std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name) {
    WalkedFile file = posix::route_to_file(dos_name, dos_name);
    if (!file.exists) {
        // O_EXCL creates the name itself: it follows no link.
        FileDescriptor created(::openat(file.directory.fd(), file.name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!created.valid() && errno != EEXIST) refused_new_list(dos_name, file.directory.path);
        if (created.valid()) {
            const std::optional<struct stat> directory = status_of(file.directory.fd());
            give_to_directory_owner(created.get(), directory ? &*directory : nullptr, dos_name);
        }
        if (!created.close()) system_error_stop(dos_name);
        file = posix::follow(std::move(file.directory), std::move(file.name), dos_name, posix::Use::read);
    }
    return std::make_unique<HostInput>(open_regular(file, dos_name), dos_name);
}

std::unique_ptr<ByteSource> open_host_input_if_present(std::string_view dos_name) {
    const WalkedFile file = posix::route_to_file(dos_name, dos_name);
    if (!file.exists) return nullptr;
    return std::make_unique<HostInput>(open_regular(file, dos_name), dos_name);
}

std::unique_ptr<ByteSource> open_replaced_file(std::string_view dos_directory, std::string_view dos_file_name) {
    const DosDirectory names(dos_directory);
    const DosName dos_name{names, dos_file_name};
    const std::string full = dos_name.full();
    const Target target = target_of(posix::route_to_file(full, full, posix::Use::replace));
    if (!target.exists) return nullptr;
    check_replaceable(target, dos_name);
    posix::OpenedFile opened = posix::open_for_reading(target.directory, target.name.c_str(), O_NOFOLLOW);
    if (!opened.fd.valid()) dos_name.system_stop(opened.error);
    return std::make_unique<HostInput>(std::move(opened.fd), full);
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    try {
        const WalkedFile file = posix::route_to_host_file(path.string(), path.string(), posix::Use::read);
        if (!file.exists) {
            error_ = ENOENT;
            return;
        }
        posix::OpenedFile opened = posix::open_for_reading(file.directory.fd(), file.name.c_str(), O_NOFOLLOW);
        error_ = opened.error;
        if (opened.fd.valid() && !posix::same_file(opened.status, file.status)) {
            refusal_ = "the file was replaced while it was opened";
            return;
        }
        directory_ = opened.fd.valid() && S_ISDIR(opened.status.st_mode);
        fd_ = opened.fd.release();
    } catch (const ErrorStop& refused) {
        refusal_ = refused.cause;
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::close(fd_);
}

ReplacementDirectory::ReplacementDirectory(std::string_view dos_directory, Temporaries temporaries)
    : host_(std::make_unique<Host>()), names_(dos_directory), temporaries_(temporaries) {}

ReplacementDirectory::~ReplacementDirectory() { host_->flush_all(); }

std::unique_ptr<ByteSink> ReplacementDirectory::replace(std::string_view dos_file_name) {
    DosName dos_name{names_, dos_file_name};
    if (!host_->listed) host_->open(names_, dos_name.full());
    // A plain file name (every menu's) is found in the directory's names;
    // one with directories of its own is routed to as any DOS name is.
    const bool plain_name =
        std::none_of(dos_file_name.begin(), dos_file_name.end(), [](char c) { return c == '\\' || c == '/'; });
    Target target = plain_name ? find_target(*host_->directory, std::string(entry_for(host_->names, dos_file_name)), dos_name)
                               : target_of(posix::route_to_file(*host_->directory, names_.dos_prefix(), dos_file_name,
                                                                dos_name.full(), posix::Use::replace));
    dos_name.found_at((target.elsewhere ? *target.elsewhere : *host_->directory).path_of(target.name));
    const bool replaces_a_file = target.exists;
    if (replaces_a_file) check_replaceable(target, dos_name);
    auto replacement = std::make_unique<Replacement>(*host_, std::move(target), dos_name,
                                                     temporaries_ == Temporaries::unnamed_where_possible);
    if (replaces_a_file) replacement->keep_owner_and_mode();
    else replacement->give_to_directory_owner();
    return replacement;
}

void ReplacementDirectory::flush() {
    if (int failure = host_->flush_all()) system_error_stop(names_.dos_directory(), failure);
}

}  // namespace zedar
