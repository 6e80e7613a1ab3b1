/*
 * Builds one board's absolute host paths from the base path in ZEDAR.CFG; each DOS name is
 * appended to it and translated by host_path.
 */
#include "units/board_paths.hpp"

#include "base/error_stop.hpp"
#include "config/system_config.hpp"
#include "host/dos_names.hpp"

namespace zedar {

BoardPaths find_board_paths(std::string_view working_directory, bool with_doors) {
    const auto config = read_system_config();
    if (!config) error_stop("ZEDAR.CFG", "not in this directory");
    const std::string& root = config->base_path;
    const auto absolute = [&](std::string_view dos_name) {
        // No separator is added here, so base_path must bring its own at its end.
        std::string path = host_path(root + std::string(dos_name));
        // Under /srv/zedar a translated "bbs/DISPLAY" becomes /srv/zedar/bbs/DISPLAY.
        return path.starts_with('/') ? path : std::string(working_directory) + "/" + path;
    };
    BoardPaths paths{absolute("DISPLAY"), absolute("MWORK"),
                     {absolute("MWORK\\FAREA.DAT"), absolute("MWORK\\MCONF.DAT")}};
    if (with_doors) paths.lists.push_back(absolute("NWORK\\DOORS.MNU"));
    return paths;
}

}  // namespace zedar
