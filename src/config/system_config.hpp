#pragma once
// ZEDAR.CFG, the program's own configuration: where the BBS's tree begins,
// what the BBS is called, and the security levels to write menus for.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/findings.hpp"
#include "text/input_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

// The data model holds 20 levels; values after the 20th are not read.
inline constexpr std::size_t max_security_levels = 20;

struct SystemConfig {
    Text base_path;  // always ends in a backslash
    Text system_name;
    std::vector<std::int16_t> security_levels;
};

// Reads ZEDAR.CFG from the current directory; nothing when there is no such
// ordinary file. A file that can't be read takes the error stop. A look at
// the board gives findings for what the run reads past: Unix line ends, a
// byte-order mark, a blank line or a word read as level 0, levels after
// the 20th, no level at all.
std::optional<SystemConfig> read_system_config(Findings* findings = nullptr);

// The reading itself, on an open file.
SystemConfig read_system_config(InputTextFile& file, Findings* findings = nullptr);

}  // namespace zedar
