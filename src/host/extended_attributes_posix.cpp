#include "host/extended_attributes_posix.hpp"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "base/error_stop.hpp"

namespace zedar::posix {
namespace {

constexpr const char* access_acl = "system.posix_acl_access";
constexpr const char* capability = "security.capability";

// The old file is reached by its entry in /proc: an O_PATH descriptor
// answers no attribute calls itself.
std::string proc_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A list or a value whose size the system tells first; nothing (errno set)
// when it cannot be had.
template <class Ask>
bool ask_sized(std::vector<char>& bytes, Ask ask) {
    for (;;) {
        const ssize_t size = ask(nullptr, 0);
        if (size < 0) return false;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = ask(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // grown meanwhile: ask again
    }
}

bool not_kept_here(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

}  // namespace

void carry_extended_attributes(int old_file, int new_file, std::string_view dos_name) {
    const std::string old_path = proc_path(old_file);
    std::vector<char> names;
    if (!ask_sized(names, [&](char* list, std::size_t size) { return ::listxattr(old_path.c_str(), list, size); })) {
        if (not_kept_here(errno)) return;
        error_stop(dos_name, std::string("cannot read the old file's attributes: ") + std::strerror(errno));
    }
    bool old_has_acl = false;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(&names[at]);
        at += name.size() + 1;
        if (name == capability) continue;
        std::vector<char> value;
        if (!ask_sized(value, [&](char* bytes, std::size_t size) {
                return ::getxattr(old_path.c_str(), name.c_str(), bytes, size);
            })) {
            if (errno == ENODATA) continue;  // taken off meanwhile
            if (name == access_acl) error_stop(dos_name, std::string("cannot read the old file's ACL: ") + std::strerror(errno));
            continue;  // one the running user may not read
        }
        old_has_acl = old_has_acl || name == access_acl;
        if (::fsetxattr(new_file, name.c_str(), value.data(), value.size(), 0) == 0) continue;
        if (name == access_acl) error_stop(dos_name, std::string("cannot keep the old file's ACL: ") + std::strerror(errno));
    }
    if (!old_has_acl && ::fremovexattr(new_file, access_acl) != 0 && errno != ENODATA && !not_kept_here(errno))
        error_stop(dos_name, std::string("cannot take off the directory's default ACL: ") + std::strerror(errno));
}

}  // namespace zedar::posix
