#include "host/extended_attributes_posix.hpp"

#include <fcntl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/error_stop.hpp"
#include "host/descriptors_posix.hpp"

namespace zedar::posix {
namespace {

constexpr const char* access_acl = "system.posix_acl_access";
constexpr const char* default_acl = "system.posix_acl_default";
constexpr const char* capability = "security.capability";

bool not_kept_here(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// A list or a value, asked for into room that holds what menus carry (most
// carry nothing), and again in the size the system tells when it does not
// fit; false (errno set) when it cannot be had.
template <class Ask>
bool ask_sized(std::vector<char>& bytes, Ask ask) {
    bytes.resize(256);
    for (;;) {
        const ssize_t got = ask(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
        const ssize_t size = ask(nullptr, 0);
        if (size < 0) return false;
        bytes.resize(static_cast<std::size_t>(size) + 1);  // grown meanwhile: asked again
    }
}

// The old file's attributes, asked of a descriptor open for reading; a
// menu the run may write but not read is asked through its entry in /proc,
// as an O_PATH descriptor answers no attribute calls itself.
class OldAttributes {
public:
    OldAttributes(const OldFile& old, std::string_view dos_name) {
        fd_.adopt(::openat(old.directory, old.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!fd_.valid() && errno == EACCES) {
            fd_.adopt(::openat(old.directory, old.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            proc_path_ = "/proc/self/fd/" + std::to_string(fd_.get());
        }
        struct stat status;
        if (!fd_.valid() || ::fstat(fd_.get(), &status) != 0) error_stop(dos_name, std::strerror(errno));
        if (!same_file(status, old.status)) error_stop(dos_name, "the file was replaced while it was opened");
    }

    bool names(std::vector<char>& list) const {
        return ask_sized(list, [this](char* bytes, std::size_t size) {
            return proc_path_.empty() ? ::flistxattr(fd_.get(), bytes, size) : ::listxattr(proc_path_.c_str(), bytes, size);
        });
    }

    bool value(const std::string& name, std::vector<char>& bytes) const {
        return ask_sized(bytes, [&](char* into, std::size_t size) {
            return proc_path_.empty() ? ::fgetxattr(fd_.get(), name.c_str(), into, size)
                                      : ::getxattr(proc_path_.c_str(), name.c_str(), into, size);
        });
    }

private:
    FileDescriptor fd_;
    std::string proc_path_;  // empty: the descriptor answers itself
};

}  // namespace

bool gives_default_acl(int directory) noexcept {
    const std::string path = "/proc/self/fd/" + std::to_string(directory);
    return ::getxattr(path.c_str(), default_acl, nullptr, 0) >= 0 || (errno != ENODATA && !not_kept_here(errno));
}

void carry_extended_attributes(const OldFile& old, int new_file, bool directory_gives_acl, std::string_view dos_name) {
    const OldAttributes attributes(old, dos_name);
    std::vector<char> names;
    if (!attributes.names(names)) {
        if (not_kept_here(errno)) return;
        error_stop(dos_name, std::string("cannot read the old file's attributes: ") + std::strerror(errno));
    }
    bool old_has_acl = false;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(&names[at]);
        at += name.size() + 1;
        if (name == capability) continue;
        std::vector<char> value;
        if (!attributes.value(name, value)) {
            if (errno == ENODATA) continue;  // taken off meanwhile
            if (name == access_acl) error_stop(dos_name, std::string("cannot read the old file's ACL: ") + std::strerror(errno));
            continue;  // one the running user may not read
        }
        old_has_acl = old_has_acl || name == access_acl;
        if (::fsetxattr(new_file, name.c_str(), value.data(), value.size(), 0) == 0) continue;
        if (name == access_acl) error_stop(dos_name, std::string("cannot keep the old file's ACL: ") + std::strerror(errno));
    }
    if (!old_has_acl && directory_gives_acl && ::fremovexattr(new_file, access_acl) != 0 && errno != ENODATA &&
        !not_kept_here(errno))
        error_stop(dos_name, std::string("cannot take off the directory's default ACL: ") + std::strerror(errno));
}

}  // namespace zedar::posix
