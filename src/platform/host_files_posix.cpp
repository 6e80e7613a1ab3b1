// The host files on a POSIX system: every file reached by walking open
// directory descriptors (link_walk_posix), every check made on the file
// opened, so that nothing swapped in between a check and a use wins.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/error_stop.hpp"
#include "platform/directory_listing_posix.hpp"
#include "platform/host_files.hpp"
#include "platform/host_files_posix.hpp"
#include "platform/interruption.hpp"
#include "platform/link_walk_posix.hpp"
#include "platform/posix_files.hpp"
#include "platform/temporary_names.hpp"

namespace zedar {

bool posix::unnamed_temporary_files = true;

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
        ssize_t n = posix::read_some(fd_.get(), buffer, size);
        if (n < 0) system_error_stop(dos_name_);
        return static_cast<std::size_t>(n);
    }

private:
    FileDescriptor fd_;
    std::string dos_name_;
};

// Only a regular file is read, so a device or a FIFO put in the BBS tree
// can't hang the run, and the file opened must be the one looked at.
std::unique_ptr<ByteSource> open_walked_input(const WalkedFile& file, std::string_view dos_name) {
    if (!file.exists) system_error_stop(dos_name, ENOENT);
    if (!S_ISREG(file.status.st_mode)) error_stop(dos_name, "not a regular file");
    posix::OpenedFile opened = posix::open_for_reading(file.directory.fd.get(), file.name.c_str(), O_NOFOLLOW);
    if (!opened.fd.valid()) system_error_stop(dos_name, opened.error);
    if (!posix::same_file(opened.status, file.status)) error_stop(dos_name, "the file was replaced while it was opened");
    return std::make_unique<HostInput>(std::move(opened.fd), dos_name);
}

// A file that a root run creates in the BBS tree (an empty FAREA.DAT, a
// menu for a new level) is given to the directory's owner and group, as if
// the BBS's own account had made it: a FAREA.DAT left to root would shut
// the BBS out of its own file-area list. Any other user keeps what it makes.
void give_to_directory_owner(int fd, int directory, std::string_view dos_name) {
    if (::geteuid() != 0) return;
    struct stat owner;
    if (::fstat(directory, &owner) != 0 || ::fchown(fd, owner.st_uid, owner.st_gid) != 0) system_error_stop(dos_name);
}

// A run killed before it could remove its temporary file (SIGKILL, a power
// cut) left it behind; the process that made it is gone, so nobody else
// will. A temporary of a live process is some other run's, and stays.
bool maker_is_gone(pid_t pid) { return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH); }

void remove_stale_temporaries(const WalkedDirectory& directory, std::string_view dos_directory) {
    FileDescriptor readable(::openat(directory.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* listing = readable.valid() ? ::fdopendir(readable.get()) : nullptr;
    if (!listing) error_stop(dos_directory, std::string("cannot list the directory: ") + std::strerror(errno));
    readable.release();
    for (const std::string& name : posix::list_directory(listing, dos_directory)) {
        std::optional<unsigned long> maker = temporary_maker(name);
        struct stat status;
        if (!maker || !maker_is_gone(static_cast<pid_t>(*maker))) continue;
        if (::fstatat(directory.fd.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (::unlinkat(directory.fd.get(), name.c_str(), 0) != 0 && errno != ENOENT)
            error_stop(dos_directory, "cannot remove the stale temporary file " + name + ": " + std::strerror(errno));
    }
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
    static const bool can = ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

}  // namespace

struct ReplacementDirectory::Host {
    std::optional<WalkedDirectory> directory;
    // The directories renames changed (DISPLAY, and where an allowed link
    // leads), to be flushed once at the end.
    std::vector<WalkedDirectory> renamed;

    void note_rename(const WalkedDirectory& where) {
        struct stat status, known;
        if (::fstat(where.fd.get(), &status) != 0) return;
        for (const WalkedDirectory& directory : renamed)
            if (::fstat(directory.fd.get(), &known) == 0 && posix::same_file(status, known)) return;
        renamed.push_back(where.duplicate());
    }

    // Flushes every one; the errno of the first failure, 0 when none failed.
    int flush_all() {
        int failure = 0;
        for (const WalkedDirectory& directory : renamed) {
            FileDescriptor readable(::openat(directory.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if ((!readable.valid() || ::fsync(readable.get()) != 0) && failure == 0) failure = errno;
        }
        renamed.clear();
        return failure;
    }
};

namespace {

// The state of the file being replaced, as the descriptor of the file
// itself shows it.
std::optional<struct stat> replaceable_status(const WalkedFile& file, std::string_view dos_name) {
    if (!file.exists) return std::nullopt;
    if (!S_ISREG(file.status.st_mode)) error_stop(dos_name, "not a regular file");
    // The DOS read-only attribute: no write permission bit, whoever runs the
    // program. Renaming over it would replace it behind the protection's back.
    if ((file.status.st_mode & 0222) == 0) error_stop(dos_name, "read-only");
    // Opening it for writing (nothing is written) asks the system whether
    // the running user may write it, as DOS asked when opening for output.
    FileDescriptor fd(::openat(file.directory.fd.get(), file.name.c_str(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) system_error_stop(dos_name);
    if (!posix::same_file(status, file.status) || (status.st_mode & 0222) == 0)
        error_stop(dos_name, "the file was replaced while it was opened");
    return status;
}

class Replacement final : public ByteSink {
public:
    // The target has passed replaceable_status.
    Replacement(ReplacementDirectory::Host& host, WalkedFile target, std::string_view dos_name)
        : host_(host), directory_(std::move(target.directory)), name_(target.name), dos_name_(dos_name) {
        if (posix::unnamed_temporary_files && unnamed_files_can_be_named()) open_unnamed();
        if (!fd_.valid()) open_named();
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    ~Replacement() override {
        fd_.reset();
        if (!temporary_.empty()) {
            ::unlinkat(directory_.fd.get(), temporary_.c_str(), 0);
            note_temporary_file(-1, nullptr);
        }
    }

    void write_bytes(const char* data, std::size_t size) override {
        if (!posix::write_all(fd_.get(), data, size)) system_error_stop(dos_name_);
    }

    void commit() override {
        if (::fsync(fd_.get()) != 0) system_error_stop(dos_name_);
        if (temporary_.empty()) give_name();
        if (!fd_.close()) system_error_stop(dos_name_);
        if (::renameat(directory_.fd.get(), temporary_.c_str(), directory_.fd.get(), name_.c_str()) != 0)
            system_error_stop(dos_name_);
        temporary_.clear();
        note_temporary_file(-1, nullptr);
        host_.note_rename(directory_);
    }

    // The new file is the old one's in owner, group and mode. Giving a file
    // away takes root; any other user keeps at least the group where it
    // belongs to it, and otherwise what the system gives. Called once the
    // replacement is whole, so that its destructor removes a named
    // temporary file when this fails.
    void keep_owner_and_mode(const struct stat& old) {
        struct stat now;
        if (::fstat(fd_.get(), &now) != 0) system_error_stop(dos_name_);
        if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd_.get(), old.st_uid, old.st_gid) != 0) {
            if (errno != EPERM && errno != EINVAL) system_error_stop(dos_name_);
            if (::fchown(fd_.get(), static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM && errno != EINVAL)
                system_error_stop(dos_name_);
        }
        // After the owner, which may clear the set-id bits.
        if (::fchmod(fd_.get(), old.st_mode & 07777) != 0) system_error_stop(dos_name_);
    }

    // A menu new to the board belongs where it is made.
    void take_directory_owner() { give_to_directory_owner(fd_.get(), directory_.fd.get(), dos_name_); }

private:
    // A file with no name is never left behind, whatever ends the process.
    void open_unnamed() {
        fd_.adopt(::openat(directory_.fd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        // File systems without unnamed files say so in one of these ways.
        if (!fd_.valid() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) system_error_stop(dos_name_);
    }

    void open_named() {
        for (int count = 0; count < 100; ++count) {
            std::string name = temporary_name(name_, static_cast<unsigned long>(::getpid()), count);
            EndingSignalsHeld held;  // until the new name is noted
            fd_.adopt(::openat(directory_.fd.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (fd_.valid()) return take_temporary(name);
            if (errno != EEXIST) system_error_stop(dos_name_);
        }
        error_stop(dos_name_, "no free name for a temporary file beside it");
    }

    void give_name() {
        for (int count = 0; count < 100; ++count) {
            std::string name = temporary_name(name_, static_cast<unsigned long>(::getpid()), count);
            EndingSignalsHeld held;  // until the new name is noted
            if (link_unnamed(fd_.get(), directory_.fd.get(), name)) return take_temporary(name);
            if (errno != EEXIST) system_error_stop(dos_name_);
        }
        error_stop(dos_name_, "no free name for a temporary file beside it");
    }

    // While the temporary file has a name, a signal that ends the run removes it.
    void take_temporary(const std::string& name) {
        temporary_ = name;
        note_temporary_file(directory_.fd.get(), name.c_str());
    }

    ReplacementDirectory::Host& host_;
    WalkedDirectory directory_;
    std::string name_;
    std::string dos_name_;
    FileDescriptor fd_;
    std::string temporary_;  // the temporary file's name while it has one
};

}  // namespace

std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name) {
    return open_walked_input(posix::walk_to_file(host_path(dos_name), dos_name), dos_name);
}

std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name) {
    WalkedFile file = posix::walk_to_file(host_path(dos_name), dos_name);
    if (!file.exists) {
        // O_EXCL creates the name itself: it follows no link.
        FileDescriptor created(::openat(file.directory.fd.get(), file.name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!created.valid() && errno != EEXIST) system_error_stop(dos_name);
        if (created.valid()) give_to_directory_owner(created.get(), file.directory.fd.get(), dos_name);
        if (!created.close()) system_error_stop(dos_name);
        std::string name = file.name;
        file = posix::walk_to_file(std::move(file.directory), name, dos_name);
    }
    return open_walked_input(file, dos_name);
}

ReplacementDirectory::ReplacementDirectory(std::string_view dos_directory)
    : names_(dos_directory), host_(std::make_unique<Host>()) {}

ReplacementDirectory::~ReplacementDirectory() { host_->flush_all(); }

std::unique_ptr<ByteSink> ReplacementDirectory::replace(std::string_view dos_file_name) {
    const std::string dos_name = names_.dos_path(dos_file_name);
    if (!host_->directory) {
        host_->directory = posix::walk_to_directory(names_.host_directory(), dos_name);
        remove_stale_temporaries(*host_->directory, names_.dos_directory());
    }
    WalkedDirectory directory = host_->directory->duplicate();
    if (!directory.fd.valid()) system_error_stop(dos_name);
    WalkedFile target = posix::walk_to_file(std::move(directory), names_.host_name(dos_file_name), dos_name);
    const std::optional<struct stat> old = replaceable_status(target, dos_name);
    auto replacement = std::make_unique<Replacement>(*host_, std::move(target), dos_name);
    if (old) replacement->keep_owner_and_mode(*old);
    else replacement->take_directory_owner();
    return replacement;
}

void ReplacementDirectory::flush() {
    if (int failure = host_->flush_all()) system_error_stop(names_.dos_directory(), failure);
}

}  // namespace zedar
