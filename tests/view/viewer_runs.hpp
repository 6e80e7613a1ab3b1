#pragma once
// Runs the real zedar-view for end-to-end tests: in a directory, with no
// input, its standard output and standard error captured apart.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace zedar::view_testing {

// zedar-view is built beside zedar.
inline std::string viewer_binary() {
#ifdef ZEDAR_VIEW_BINARY
    return ZEDAR_VIEW_BINARY;
#else
    return (std::filesystem::path(ZEDAR_BINARY).parent_path() / "zedar-view").string();
#endif
}

using ViewerRun = testing::ProgramRun;

// A name the viewer forms from a directory and a menu ("DISPLAY/DIRS10.BBS"),
// with the host's own separator, as the viewer shows it.
inline std::string shown_name(std::string generic_name) {
#ifdef _WIN32
    std::replace(generic_name.begin(), generic_name.end(), '/', '\\');
#endif
    return generic_name;
}

// With output_closed the reader of standard output has gone before the
// viewer writes.
inline ViewerRun run_viewer(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                            bool output_closed = false) {
    return testing::run_program(viewer_binary(), arguments, directory, output_closed);
}

}  // namespace zedar::view_testing
