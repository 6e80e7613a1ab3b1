/*
 * Follows a path's links as far as it exists, and tells which temporary folder a path lies in;
 * that test compares text alone, so it needs the resolved form.
 */
#include "units/private_tmp.hpp"

#include <limits.h>
#include <stdlib.h>

#include <array>

namespace zedar {

std::string_view private_tmp_folder(std::string_view resolved_path) {
    for (std::string_view folder : std::array<std::string_view, 2>{"/tmp", "/var/tmp"}) {
        // The folder's name must end there: /tmpfoo does not lie in /tmp.
        if (resolved_path.starts_with(folder) &&
            (resolved_path.size() == folder.size() || resolved_path[folder.size()] == '/'))
            return folder;
    }
    return {};
}

std::string resolved_path(const std::string& path) {
    // A name not made yet (DISPLAY, a list) lies where its directory does.
    std::string rest;
    std::string existing = path;
    while (!existing.empty()) {
        char resolved[PATH_MAX];
        if (realpath(existing.c_str(), resolved)) return std::string(resolved) + rest;
        const auto slash = existing.find_last_of('/');
        if (slash == std::string::npos) break;
        // With only /tmp made, /tmp/a/b leaves /b, then /a/b.
        rest = existing.substr(slash) + rest;
        existing.resize(slash);
    }
    return path;
}

}  // namespace zedar
