#pragma once
// An instance configuration says what root's service manager runs, and as
// whom, so the generator takes it only from a file that root alone could
// change, reached by a way that root alone could change: every directory
// from / down, and every link on the way, is root's, and no one else may
// write it. A link in /etc/zedar into a folder the BBS's account may
// write would let that account swap files under the generator's feet; a
// FIFO there would hang it. The way is the program's one route
// (host/dos_route_posix.hpp), one name at a time on directory
// descriptors, and what is checked is the descriptor read from.
// A generator run by another account, to try a configuration, trusts that
// account's own files as root trusts root's.
#include <string>

#include "host/descriptors_posix.hpp"

namespace zedar {

// The file at path, opened for reading, a regular file. An error stop names
// path, and says who else could change what on the way, or why it is no
// file to take.
posix::FileDescriptor open_root_only_file(const std::string& path);

}  // namespace zedar
