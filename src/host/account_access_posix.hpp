#pragma once
// What another account could do with a file, asked by a run that may do
// more (root, over a BBS tree that the BBS's account owns). A link of that
// account is followed only as far as the account could have gone itself,
// and a file with more than one name only used as the tree's account could
// have used it: the run never lends its own rights to what that account
// planted. The answer is the kernel's rule for permissions: the owner's,
// a named user's or a group's entry of the file's access ACL (limited by
// its mask), else the mode's bits; root may read and write anything and
// search any directory. POSIX only.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zedar::posix {

// An account as the account database knows it: its user and every group
// it belongs to. A number that no account has has no groups.
struct Account {
    uid_t uid = 0;
    std::vector<gid_t> groups;
};
Account account_of(uid_t uid);

// The account's name, or its number where it has none, for a reason.
std::string account_name(uid_t uid);

// What may be asked for, as the mode's bits have them.
enum Access : unsigned { search = 1, write = 2, read = 4 };

// Whether the account may do all of access with the file open on fd (an
// O_PATH descriptor will do), whose status this is. An access ACL that
// cannot be read counts as refusing.
bool account_may(const Account& account, int fd, const struct stat& status, unsigned access);

// Who besides root could change the file or directory open on fd, whose
// status this is, as a reason names them ("the account bbs", "the group
// staff", "every account"); empty when only root could. An owner other
// than root could, whatever the mode says, as it may change the mode; so
// could a group or the others that the mode or the access ACL lets write.
// In a directory with the sticky bit only the owner could replace what
// root owns there. An ACL that cannot be read names its file's owner.
std::string who_else_could_change(int fd, const struct stat& status);

}  // namespace zedar::posix
