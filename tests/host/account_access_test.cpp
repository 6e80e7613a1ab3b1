// What another account could do with a file, as the kernel would decide it:
// the mode's classes, and an access ACL's named users and groups limited by
// its mask, a matching group that grants nothing refusing even where the
// others' bits would allow.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/account_access_posix.hpp"
#include "host/descriptors_posix.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using posix::Access;
using posix::Account;

// An access ACL as Linux keeps it: a version, then entries of tag,
// permissions and id, little-endian, in the kernel's order.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    // Counts only for a named user or group; the other tags carry no_id.
    std::uint32_t id;
};
constexpr std::uint16_t user_obj = 0x01, named_user = 0x02, group_obj = 0x04, named_group = 0x08, mask = 0x10,
                        other = 0x20;
constexpr std::uint32_t no_id = 0xFFFFFFFF;

// The entries are written in the order given, not sorted, so a case must list them as the kernel
// expects: owner, named users, group, named groups, mask, others. Five entries make 4 + 5 * 8 = 44
// bytes.
std::string acl_bytes(const std::vector<AclEntry>& entries) {
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        // Takes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order: the id 60001 (0xEA61) becomes 61 EA 00 00.
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

// The file belongs to one account and group, the others are strangers.
constexpr uid_t file_owner = 60010;
constexpr gid_t file_group = 60011;
// The same number as stranger_group, but user and group ids are separate: a named_user entry with
// it matches the account, not the group.
constexpr uid_t stranger = 60001;
constexpr gid_t stranger_group = 60001;
// Never the file's own group, so an account in it is matched only by a named_group entry.
constexpr gid_t other_group = 60002;

struct AccessCase {
    const char* name;
    // The mode set before any ACL; where a case has one, setting it makes the kernel rewrite these
    // bits, the group's bits then showing the mask.
    unsigned mode;
    std::vector<AclEntry> acl;  // none: the mode alone
    Account account;
    unsigned access;
    bool allowed;
};

class AccountAccess : public ::testing::TestWithParam<AccessCase> {};

// The test stays root and never becomes the account: it prepares a real file and compares what
// account_may says with the answer written in the table.
TEST_P(AccountAccess, IsTheKernelsAnswer) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to its account";
    const AccessCase& check = GetParam();
    testing::BbsTree tree;
    tree.write("file", "");
    const std::string path = tree.path("file").string();
    ASSERT_EQ(::chown(path.c_str(), file_owner, file_group), 0);
    // Has to come before the ACL: chmod on a file that already has one changes its mask entry, and
    // the case would no longer test the mask it lists.
    ASSERT_EQ(::chmod(path.c_str(), check.mode), 0);
    if (!check.acl.empty()) {
        const std::string bytes = acl_bytes(check.acl);
        if (::setxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size(), 0) != 0)
            GTEST_SKIP() << "this file system keeps no access ACLs";
    }
    // O_PATH refers to the file without opening it for reading or writing. The status is taken
    // after the ACL is set, so it holds the mode as the kernel left it.
    posix::FileDescriptor fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat status;
    ASSERT_EQ(::fstat(fd.get(), &status), 0);
    EXPECT_EQ(posix::account_may(check.account, fd.get(), status, check.access), check.allowed);
}

// Not in the file's group, so what it may do comes from the owner's class alone.
const Account owner{file_owner, {stranger_group}};
// The file's group stands second in the list, so a check that looked only at the first group would
// miss it.
const Account in_the_files_group{stranger, {stranger_group, file_group}};
const Account stranger_account{stranger, {stranger_group}};
const Account in_the_other_group{stranger, {other_group}};
// With no groups at all it can match neither the file's group nor a named one.
const Account without_account{stranger, {}};

// Permissions are octal digits: 4 reads, 2 writes. The mask limits named entries:
// NamedUserCutByTheMask has 6 & 4 = 4, so writing is refused, while a mask of 6 leaves both. The
// first class that matches decides: mode 0606 gives others 6, yet a member of the file's group
// gets its 0. In MatchingGroupThatGrantsNothingRefuses the named group's 0 likewise wins over the
// others' 4. Mode 0064 sets group and others apart, so that reading there must come from the last
// digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountAccess,
    ::testing::Values(
        AccessCase{"OwnerReads", 0600, {}, owner, Access::read, true},
        AccessCase{"OwnerBitsOnlyForTheOwner", 0600, {}, stranger_account, Access::read, false},
        AccessCase{"GroupReadsNotWrites", 0640, {}, in_the_files_group, Access::read, true},
        AccessCase{"GroupDoesNotWrite", 0640, {}, in_the_files_group, Access::write, false},
        AccessCase{"OthersRead", 0604, {}, stranger_account, Access::read, true},
        AccessCase{"GroupBitsRefuseWhatOthersAllow", 0606, {}, in_the_files_group, Access::write, false},
        AccessCase{"OwnerWithoutWriteBit", 0400, {}, owner, Access::write, false},
        AccessCase{"NamedUserWithinTheMask",
                   0640,
                   {{user_obj, 6, no_id}, {named_user, 6, stranger}, {group_obj, 4, no_id}, {mask, 6, no_id}, {other, 0, no_id}},
                   stranger_account, Access::read | Access::write, true},
        AccessCase{"NamedUserCutByTheMask",
                   0640,
                   {{user_obj, 6, no_id}, {named_user, 6, stranger}, {group_obj, 4, no_id}, {mask, 4, no_id}, {other, 0, no_id}},
                   stranger_account, Access::write, false},
        AccessCase{"NamedGroupGrants",
                   0600,
                   {{user_obj, 6, no_id}, {group_obj, 0, no_id}, {named_group, 4, other_group}, {mask, 4, no_id}, {other, 0, no_id}},
                   in_the_other_group, Access::read, true},
        AccessCase{"MatchingGroupThatGrantsNothingRefuses",
                   0604,
                   {{user_obj, 6, no_id}, {group_obj, 0, no_id}, {named_group, 0, other_group}, {mask, 0, no_id}, {other, 4, no_id}},
                   in_the_other_group, Access::read, false},
        AccessCase{"NumberWithoutAccountIsOnlyAnOther", 0064, {}, without_account, Access::read, true},
        AccessCase{"RootMayAnything", 0000, {}, Account{0, {}}, Access::read | Access::write, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
