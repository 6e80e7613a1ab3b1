#include "platform/host_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/dos_names.hpp"
#include "base/error_stop.hpp"

namespace zedar {
namespace {

// The error stop for a failed system call: the file, and the system's own
// words for what went wrong.
[[noreturn]] void system_error_stop(std::string_view dos_name) { error_stop(dos_name, std::strerror(errno)); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return fd_; }
    void adopt(int fd) {
        reset();
        fd_ = fd;
    }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Closes and reports whether the close succeeded (it can report a failed write).
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

class HostInput final : public ByteSource {
public:
    HostInput(int fd, std::string_view dos_name) : fd_(fd), dos_name_(dos_name) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        for (;;) {
            ssize_t n = ::read(fd_.get(), buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) system_error_stop(dos_name_);
        }
    }

private:
    FileDescriptor fd_;
    std::string dos_name_;
};

// Opens without blocking on a FIFO and accepts only a regular file, so a
// device or pipe put in the BBS tree can't hang the run.
std::unique_ptr<ByteSource> open_regular_file(const std::string& path, std::string_view dos_name) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) system_error_stop(dos_name);
    FileDescriptor guard(fd);
    struct stat info;
    if (::fstat(fd, &info) != 0) system_error_stop(dos_name);
    if (!S_ISREG(info.st_mode)) error_stop(dos_name, "not a regular file");
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) system_error_stop(dos_name);
    return std::make_unique<HostInput>(guard.release(), dos_name);
}

std::string directory_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a menu name stands for, once symbolic links are followed, so
// that the file replaced is the link's target; with the permission bits of
// the file already there.
struct ReplacedFile {
    std::string path;
    std::optional<mode_t> old_mode;
};

ReplacedFile final_target(std::string path, std::string_view dos_name) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0) return {path, std::nullopt};
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISREG(info.st_mode)) return {path, std::nullopt};
            return {path, info.st_mode & 07777};
        }
        char target[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0) system_error_stop(dos_name);
        if (n == static_cast<ssize_t>(sizeof target)) error_stop(dos_name, "a symbolic link's target is too long");
        std::string link(target, static_cast<std::size_t>(n));
        path = link.front() == '/' ? link : directory_of(path) + "/" + link;
    }
    error_stop(dos_name, "too many levels of symbolic links");
}

// The bits a new file gets from open's 0666 and the process's umask.
mode_t new_file_mode() {
    static const mode_t mode = [] {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

class Replacement final : public ByteSink {
public:
    Replacement(const ReplacedFile& target, std::string_view dos_name) : target_(target.path), dos_name_(dos_name) {
        refuse_write_protected_target();
        static const std::string process = std::to_string(::getpid());
        std::string stem = directory_of(target_) + "/." + base_name_of(target_) + "." + process + "-";
        for (int attempt = 0; attempt < 100 && fd_.get() < 0; ++attempt) {
            temporary_ = stem + std::to_string(attempt) + ".tmp";
            int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) fd_.adopt(fd);
            else if (errno != EEXIST) system_error_stop(dos_name_);
        }
        if (fd_.get() < 0) error_stop(dos_name_, "no free name for a temporary file beside it");
        if (target.old_mode && *target.old_mode != new_file_mode() && ::fchmod(fd_.get(), *target.old_mode) != 0)
            system_error_stop(dos_name_);
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    ~Replacement() override {
        if (committed_) return;
        fd_.reset();
        ::unlink(temporary_.c_str());
    }

    void write_bytes(const char* data, std::size_t size) override {
        while (size > 0) {
            ssize_t n = ::write(fd_.get(), data, size);
            if (n < 0 && errno == EINTR) continue;
            // A short write is followed by another try, which reports why
            // the rest could not be written (a full disk, a size limit).
            if (n < 0) system_error_stop(dos_name_);
            if (n == 0) error_stop(dos_name_, "the file system took no more bytes");
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    void commit() override {
        if (::fsync(fd_.get()) != 0 || !fd_.close()) system_error_stop(dos_name_);
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) system_error_stop(dos_name_);
        committed_ = true;
    }

private:
    // A menu the operator has made read-only is not to be written, as DOS
    // refused to open a read-only file for output; renaming over it would
    // replace it behind the protection's back. No file yet is no refusal.
    void refuse_write_protected_target() {
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
            error_stop(dos_name_, errno == EACCES ? std::string("read-only") : std::strerror(errno));
    }

    std::string target_;
    std::string temporary_;
    std::string dos_name_;
    FileDescriptor fd_;
    bool committed_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name) {
    return open_regular_file(host_path(dos_name), dos_name);
}

std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name) {
    std::string path = host_path(dos_name);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) system_error_stop(dos_name);
        FileDescriptor created(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (created.get() < 0 && errno != EEXIST) system_error_stop(dos_name);
        if (!created.close()) system_error_stop(dos_name);
    }
    return open_regular_file(path, dos_name);
}

std::unique_ptr<ByteSink> open_host_replacement(std::string_view dos_name) {
    return std::make_unique<Replacement>(final_target(host_path(dos_name), dos_name), dos_name);
}

std::unique_ptr<ByteSink> open_host_replacement(const DosDirectory& directory, std::string_view dos_file_name) {
    std::string dos_name = directory.dos_path(dos_file_name);
    return std::make_unique<Replacement>(final_target(directory.host_path(dos_file_name), dos_name), dos_name);
}

}  // namespace zedar
