#pragma once
// A menu's extended attributes, carried from the old file to the new one
// that replaces it: its access ACL first of all (who besides the owner,
// the group and the others may read it; the mode alone would lose a named
// user's entry and widen the group to the ACL's mask), and whatever else
// the file system keeps beside it (user attributes, a security label). A
// file capability is never carried: a menu is no program. POSIX only.
#include <string_view>

namespace zedar::posix {

// Gives the new file (open for writing) the attributes of the old one (an
// O_PATH descriptor will do). An ACL that the new file took from its
// directory's default but the old one did not have is taken off again. An
// ACL that cannot be carried stops the run, naming the DOS file; another
// attribute that the running user may not set (a trusted one, say) stays
// behind.
void carry_extended_attributes(int old_file, int new_file, std::string_view dos_name);

}  // namespace zedar::posix
