#pragma once
// A menu's extended attributes, carried from the old file to the new one
// that replaces it: its access ACL first of all (who besides the owner,
// the group and the others may read it; the mode alone would lose a named
// user's entry and widen the group to the ACL's mask), and whatever else
// the file system keeps beside it (user attributes, a security label). A
// file capability is never carried: a menu is no program. POSIX only.
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace zedar::posix {

// The old file, by its name in its directory and the status it was
// checked by.
struct OldFile {
    int directory;
    const std::string& name;
    const struct stat& status;
};

// Gives the new file (open for writing) the attributes of the old one. An
// ACL that the new file took from its directory's default (where the
// directory has one) but the old one did not have is taken off again. An
// ACL that cannot be carried stops the run, naming the DOS file; another
// attribute that the running user may not read or set (a trusted one, say)
// stays behind.
void carry_extended_attributes(const OldFile& old, int new_file, bool directory_gives_acl, std::string_view dos_name);

// Whether files made in the directory take an ACL from its default one.
bool gives_default_acl(int directory) noexcept;

}  // namespace zedar::posix
