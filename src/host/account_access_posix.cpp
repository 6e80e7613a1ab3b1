/*
 * Answers permission questions about an open file on behalf of some other account, without
 * switching to that account. Both public checks read the access ACL through the descriptor and
 * turn the mode into the same kind of entries when there is no ACL, so one set of rules serves
 * both. The first check asks whether one given account gets the whole access; the second walks the
 * entries for somebody besides root who can write. The account database supplies the group lists
 * and the names used in reasons.
 */
#include "host/account_access_posix.hpp"

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zedar::posix {
namespace {

// One entry of an access ACL: what it names and what it allows.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    // Read only for named users and named groups; the owning group's number comes from the file's
    // status instead.
    std::uint32_t id;
};

// The tags and the layout of the ACL that Linux keeps in the file's
// system.posix_acl_access attribute: a version, then the entries, little-
// endian.
constexpr std::uint16_t user_obj = 0x01, named_user = 0x02, group_obj = 0x04, named_group = 0x08, mask = 0x10,
                        other = 0x20;
constexpr std::uint32_t acl_version = 2;

// Works from the last byte to the first, so the bytes 34 12 (hexadecimal) give 0x1234. More than
// four bytes would not fit the result.
std::uint32_t little_endian(const unsigned char* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// The file's access ACL: its entries, none when it has no ACL beyond its
// mode, nothing when the ACL cannot be read.
std::optional<std::vector<AclEntry>> access_acl(int fd) {
    // The /proc path leads to the file that is already open, whatever its name now points to, and
    // it works for an O_PATH descriptor, which fgetxattr refuses. Without /proc the read fails and
    // the ACL counts as unreadable.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Room for the 4-byte version and 64 entries of 8 bytes, 516 bytes in all.
    std::vector<unsigned char> bytes(4 + 8 * 64);
    ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
    // A larger ACL is measured first and then read. If it grows between the two calls, the second
    // one fails and the result is nothing.
    if (size < 0 && errno == ERANGE) {
        size = ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            size = ::getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
        }
    }
    if (size < 0) {
        if (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP) return std::vector<AclEntry>{};
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(size);
    // Only whole entries are accepted: 28 bytes are the version and three entries, while 30 bytes
    // count as unreadable.
    if (length < 4 || (length - 4) % 8 != 0 || little_endian(bytes.data(), 4) != acl_version) return std::nullopt;
    std::vector<AclEntry> entries;
    for (std::size_t at = 4; at < length; at += 8)
        entries.push_back({static_cast<std::uint16_t>(little_endian(&bytes[at], 2)),
                           static_cast<std::uint16_t>(little_endian(&bytes[at + 2], 2)),
                           little_endian(&bytes[at + 4], 4)});
    return entries;
}

// The permissions the mode alone gives: its three classes as the ACL's
// owner, owning group and other entries.
std::vector<AclEntry> mode_entries(const struct stat& status) {
    // Mode 0640 gives the owner 6, the group 4 and the others 0.
    return {{user_obj, static_cast<std::uint16_t>(status.st_mode >> 6 & 7), 0},
            {group_obj, static_cast<std::uint16_t>(status.st_mode >> 3 & 7), 0},
            {other, static_cast<std::uint16_t>(status.st_mode & 7), 0}};
}

bool in_groups(const Account& account, gid_t group) {
    return std::find(account.groups.begin(), account.groups.end(), group) != account.groups.end();
}

// The kernel's order: the owner's entry; a named user's, limited by the
// mask; then every group entry that matches, any of which may grant;
// then the others'.
bool granted(const Account& account, const struct stat& status, const std::vector<AclEntry>& entries,
             unsigned access) {
    // Without a mask entry all three bits pass, which is the case for entries made from the mode.
    unsigned limit = 7;
    for (const AclEntry& entry : entries)
        if (entry.tag == mask) limit = entry.permissions;
    // Every requested bit must be there: read and write together are 6, so permissions of 4
    // refuse.
    const auto allows = [access](unsigned permissions) { return (permissions & access) == access; };
    // The owner's entry decides even when it refuses: with mode 0077 the owner gets nothing,
    // though the others may do everything.
    for (const AclEntry& entry : entries)
        if (entry.tag == user_obj && account.uid == status.st_uid) return allows(entry.permissions);
    for (const AclEntry& entry : entries)
        if (entry.tag == named_user && entry.id == account.uid) return allows(entry.permissions & limit);
    bool in_a_group = false;
    for (const AclEntry& entry : entries) {
        const bool matches = (entry.tag == group_obj && in_groups(account, status.st_gid)) ||
                             (entry.tag == named_group && in_groups(account, static_cast<gid_t>(entry.id)));
        if (!matches) continue;
        // One entry must grant the whole request. A group that may read and another that may write
        // do not add up to both.
        if (allows(entry.permissions & limit)) return true;
        in_a_group = true;
    }
    // A matching group that did not grant shuts out the others' entry: with mode 0604 a member of
    // the group cannot read.
    if (in_a_group) return false;
    for (const AclEntry& entry : entries)
        if (entry.tag == other) return allows(entry.permissions);
    return false;
}

std::string group_name(gid_t gid) {
    // The buffer doubles until the entry fits. The found name lies inside it, so the name is
    // copied into a string before returning.
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) buffer.resize(buffer.size() * 2);
    return found ? std::string(found->gr_name) : std::to_string(gid);
}

}  // namespace

Account account_of(uid_t uid) {
    Account account{uid, {}};
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) buffer.resize(buffer.size() * 2);
    if (!found) return account;
    int count = 16;
    account.groups.resize(static_cast<std::size_t>(count));
    // When the array is too small, the call sets count to the number needed: with 20 groups the
    // first try fails at 16 and the next has room.
    while (::getgrouplist(found->pw_name, found->pw_gid, account.groups.data(), &count) < 0)
        account.groups.resize(static_cast<std::size_t>(count));
    // Cuts the unused tail. Left in place, its zeros would read as membership of group 0.
    account.groups.resize(static_cast<std::size_t>(count));
    return account;
}

std::string account_name(uid_t uid) {
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) buffer.resize(buffer.size() * 2);
    return found ? std::string(found->pw_name) : std::to_string(uid);
}

bool account_may(const Account& account, int fd, const struct stat& status, unsigned access) {
    if (account.uid == 0) return true;
    const std::optional<std::vector<AclEntry>> acl = access_acl(fd);
    if (!acl) return false;
    return granted(account, status, acl->empty() ? mode_entries(status) : *acl, access);
}

std::string who_else_could_change(int fd, const struct stat& status) {
    if (status.st_uid != 0) return "the account " + account_name(status.st_uid);
    if (S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0) return {};
    const std::optional<std::vector<AclEntry>> acl = access_acl(fd);
    // The owner is root by this point, so the answer names root's account and is not empty.
    if (!acl) return "the account " + account_name(status.st_uid);
    const std::vector<AclEntry> entries = acl->empty() ? mode_entries(status) : *acl;
    unsigned limit = 7;
    for (const AclEntry& entry : entries)
        if (entry.tag == mask) limit = entry.permissions;
    for (const AclEntry& entry : entries) {
        // The mask limits named users and groups, but neither the owner nor the others. Root's own
        // entry may pass this test, yet matches no return below, and the walk goes on.
        const bool writes = (entry.permissions & (entry.tag == user_obj || entry.tag == other ? 7 : limit) & write) != 0;
        if (!writes) continue;
        if (entry.tag == named_user && entry.id != 0) return "the account " + account_name(entry.id);
        if (entry.tag == group_obj && status.st_gid != 0) return "the group " + group_name(status.st_gid);
        if (entry.tag == named_group && entry.id != 0) return "the group " + group_name(entry.id);
        if (entry.tag == other) return "every account";
    }
    return {};
}

}  // namespace zedar::posix
