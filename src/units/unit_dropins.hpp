#pragma once
// The drop-ins that make the template units into one board's units. The
// templates carry the sandbox and the schedule; a drop-in adds what only the
// instance knows: the account, the working directory, the two directories
// the run may write, the command line and the lists to watch.
#include <string>
#include <string_view>
#include <vector>

#include "units/board_paths.hpp"
#include "units/instance_config.hpp"

namespace zedar {

// zedar@NAME.service.d: the run of a configuration that holds, after check,
// the command that says whether the units are still the board's. Every path
// in board has passed unit_path.
std::string service_dropin(const InstanceConfig& instance, const BoardPaths& board, std::string_view program,
                           const std::vector<std::string>& check, std::string_view config_file);

// zedar@NAME.path.d: the lists whose changes rebuild the menus.
std::string path_dropin(const BoardPaths& board, std::string_view config_file);

// zedar@NAME.service.d for a configuration that does not hold: every start
// fails and writes the reason to the journal (the template's ExecStart).
std::string problem_dropin(std::string_view reason, std::string_view config_file);

// A reason as the journal and a unit file take it: the BBS tree's own bytes
// in it become plain ASCII, anything else a '?'.
std::string plain_text(std::string_view reason);

// A command-line word as ExecStart= takes it: as it stands when it can, else
// in double quotes; specifiers (%) and variables ($) are kept literal.
std::string exec_word(std::string_view word);

}  // namespace zedar
