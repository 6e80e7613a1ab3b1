#pragma once
// An instance of the systemd units: zedar@main reads /etc/zedar/main.conf,
// a few "name=value" lines that say where ZEDAR.CFG lives, which switches
// the run gets and which account it runs as. Anything the file says ends up
// in a unit file that root's service manager obeys, so nothing is taken that
// could say more than it seems to: unknown names, paths systemd would read
// differently, accounts that are root, and /P (a unit has no terminal).
#include <string>
#include <string_view>
#include <vector>

#include "run/switches.hpp"

namespace zedar {

struct InstanceConfig {
    std::string file;                   // where it was read, to name in reasons
    std::string directory;              // holds ZEDAR.CFG: the run's working directory
    std::vector<std::string> switches;  // one command-line word each
    std::string user;                   // the account that runs it, never root
    std::string group;                  // empty: the account's own group
};

// Reads the text of an instance configuration: "name=value" lines, blank
// lines and lines of a comment that begin with '#'. Every line it can't
// take, and every setting missing, is in the one error stop, which names
// the file.
InstanceConfig parse_instance_config(std::string_view text, std::string_view file_name);

// The path in the one spelling systemd accepts (no "//", "/./" or trailing
// "/"); empty when it is no absolute path, climbs with "..", or holds bytes
// a unit file can't carry plainly (blanks, quotes, backslashes, control and
// non-ASCII bytes).
std::string unit_path(std::string_view path);

// The options the words give, read as the program reads its command line.
Switches read_switches(const std::vector<std::string>& words);

}  // namespace zedar
