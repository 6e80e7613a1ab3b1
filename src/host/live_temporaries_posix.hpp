#pragma once
// A named temporary file's proof that the run writing it is alive: an
// open-file-description lock that the run holds on it for as long as the
// file has its name. A process number is no proof (a run in another PID
// namespace, or on another host that shares the tree over the network,
// has numbers of its own), so the next run's sweep removes a temporary
// only when it can take the lock itself, and then holds it while it
// removes the file. Where the file system has no locks (a share mounted
// without them), nothing is proven and nothing removed. POSIX only.
#include <string>
#include <string_view>

namespace zedar::posix {

// Takes the lock on the run's own new temporary file (open for writing).
// False when a sweep holds it already: that name is being removed, and the
// run takes another. Where no lock is to be had, true: the file goes
// unproven, and stays if the run dies.
bool hold_as_live(int fd) noexcept;

// Removes the temporary file of that name in the directory when no run
// holds it (a regular file, opened and locked), and says whether it did.
// One that cannot be opened or locked stays. A removal the system refuses
// stops the run, naming the DOS directory.
bool remove_if_abandoned(int directory, const std::string& name, std::string_view dos_directory);

}  // namespace zedar::posix
