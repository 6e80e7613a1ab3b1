#pragma once
// The generator runs as root while systemd loads its units, but the BBS tree
// belongs to the BBS's account, and whatever that account has put there (a
// ZEDAR.CFG that links to a file only root may read, a directory that never
// ends) must get no more than that account would. So the board is read by a
// child process that has become the instance's account, within a deadline
// of the parent's (child_with_deadline.hpp), and only its paths come back,
// checked before any reaches a unit file.
#include "units/board_paths.hpp"
#include "units/instance_config.hpp"

namespace zedar {

// The board's paths as the instance's account finds them; an error stop with
// the reason when the account, the directory or ZEDAR.CFG fails, when a path
// lies where the run's sandbox hides it, or when the child has not ended
// within 10 s.
BoardPaths find_board_paths_as_account(const InstanceConfig& instance);

}  // namespace zedar
