#include "units/root_only_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>

#include "base/error_stop.hpp"
#include "host/account_access_posix.hpp"

namespace zedar {
namespace {

// As many links as the kernel itself follows on one path.
constexpr int most_links = 40;

constexpr std::string_view root_alone =
    "; root's service manager runs what a configuration says, so the file and its way must be root's alone";

// Who besides root, and the account running the generator, could change
// the file or directory open on fd.
std::string who_else(int fd, struct stat status) {
    if (status.st_uid == ::geteuid()) status.st_uid = 0;
    return posix::who_else_could_change(fd, status);
}

bool trusted_owner(uid_t owner) { return owner == 0 || owner == ::geteuid(); }

// The names of a path, in order; "" and "." go, ".." stays.
std::deque<std::string> names_of(std::string_view path) {
    std::deque<std::string> names;
    std::size_t at = 0;
    while (at <= path.size()) {
        const auto end = std::min(path.find('/', at), path.size());
        const std::string_view name = path.substr(at, end - at);
        if (!name.empty() && name != ".") names.emplace_back(name);
        at = end + 1;
    }
    return names;
}

// Where a name of the directory at path is, for a reason.
std::string path_of(const std::string& directory, const std::string& name) {
    if (name == "..") {
        const auto slash = directory.find_last_of('/');
        return slash == 0 || slash == std::string::npos ? "/" : directory.substr(0, slash);
    }
    return (directory == "/" ? "" : directory) + "/" + name;
}

class Walk {
public:
    explicit Walk(std::string path) : path_(std::move(path)) {}

    posix::FileDescriptor open() {
        std::deque<std::string> names = names_of(std::filesystem::absolute(path_).string());
        enter_root();
        while (!names.empty()) {
            const std::string name = std::move(names.front());
            names.pop_front();
            const std::string shown = path_of(where_, name);
            struct stat status;
            if (::fstatat(directory_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) failed();
            if (S_ISLNK(status.st_mode)) {
                const std::string target = link_target(name, shown, status);
                if (target.starts_with('/')) enter_root();
                std::deque<std::string> more = names_of(target);
                names.insert(names.begin(), more.begin(), more.end());
            } else if (names.empty()) {
                return opened(name);
            } else {
                enter(name, shown);
            }
        }
        error_stop(path_, "is no ordinary file");
    }

private:
    [[noreturn]] void failed(int error = errno) const {
        error_stop(path_, std::string("can't be read: ") + std::strerror(error));
    }

    void enter_root() {
        directory_.adopt(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        check_directory("/");
    }

    void enter(const std::string& name, const std::string& shown) {
        directory_.adopt(::openat(directory_.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        check_directory(shown);
    }

    void check_directory(const std::string& shown) {
        struct stat status;
        if (!directory_.valid() || ::fstat(directory_.get(), &status) != 0) failed();
        if (std::string who = who_else(directory_.get(), status); !who.empty())
            error_stop(path_, who + " can change " + shown + ", a directory on its way" + std::string(root_alone));
        where_ = shown;
    }

    // Where the link leads; the directory it lies in is root's alone, so
    // the link read is the link looked at.
    std::string link_target(const std::string& name, const std::string& shown, const struct stat& status) {
        if (!trusted_owner(status.st_uid))
            error_stop(path_, "the account " + posix::account_name(status.st_uid) + " owns " + shown +
                                  ", a link on its way" + std::string(root_alone));
        if (++links_ > most_links) failed(ELOOP);
        char target[PATH_MAX];
        const ssize_t length = ::readlinkat(directory_.get(), name.c_str(), target, sizeof target);
        if (length < 0) failed();
        if (static_cast<std::size_t>(length) == sizeof target) failed(ENAMETOOLONG);
        return std::string(target, static_cast<std::size_t>(length));
    }

    // The file itself, opened without waiting for a writer should it be a
    // FIFO, and taken only when the descriptor says it may be.
    posix::FileDescriptor opened(const std::string& name) const {
        posix::OpenedFile file = posix::open_for_reading(directory_.get(), name.c_str(), O_NOFOLLOW);
        if (!file.fd.valid()) failed(file.error);
        if (!S_ISREG(file.status.st_mode)) error_stop(path_, "is no ordinary file");
        if (std::string who = who_else(file.fd.get(), file.status); !who.empty())
            error_stop(path_, who + " can change it" + std::string(root_alone));
        return std::move(file.fd);
    }

    std::string path_;
    posix::FileDescriptor directory_;
    std::string where_;  // the directory's path, links resolved
    int links_ = 0;
};

}  // namespace

posix::FileDescriptor open_root_only_file(const std::string& path) { return Walk(path).open(); }

}  // namespace zedar
