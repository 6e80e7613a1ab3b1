#pragma once
// Why a file could not be opened, when the reason is a name that does not
// exist: a wrong BBS root in ZEDAR.CFG, a missing DISPLAY or MWORK directory,
// a door list that was never made. The system's own wording ("No such file
// or directory") does not say which part of the name is missing.
#include <string>
#include <string_view>

#include "base/error_stop.hpp"

namespace zedar {

// The first part of a DOS name that names nothing on the host: a directory on
// the way, as a DOS name ending in a backslash (C:\BBS\MWORK\), or the whole
// name; empty when the whole name exists.
std::string first_missing_part(std::string_view dos_name);

// Runs a step that opens a file by its DOS name. When it stops and a
// directory on the way does not exist, the reason says which one; when the
// file itself does not exist and missing_file is given (a file that is only
// read), the reason is missing_file.
template <class Open>
decltype(auto) opening(std::string_view dos_name, Open&& open, std::string_view missing_file = {}) {
    try {
        return std::forward<Open>(open)();
    } catch (ErrorStop&) {
        const std::string missing = first_missing_part(dos_name);
        if (missing.empty()) throw;
        if (missing.size() < dos_name.size())
            error_stop(dos_name, "the directory " + missing + " does not exist");
        if (!missing_file.empty()) error_stop(dos_name, std::string(missing_file));
        throw;
    }
}

}  // namespace zedar
