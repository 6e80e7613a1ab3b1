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

// Called while a stop that opening the file took is being handled: when a
// directory on the way does not exist, a new stop says which one; when the
// file itself does not exist and missing_file is given (a file that is only
// read), the new stop's reason is missing_file. Otherwise it returns, and
// the stop goes on as it was.
void stop_at_missing_part(std::string_view dos_name, std::string_view missing_file = {});

// Runs a step that opens a file by its DOS name, its stops told as above.
template <class Open>
decltype(auto) opening(std::string_view dos_name, Open&& open, std::string_view missing_file = {}) {
    try {
        return std::forward<Open>(open)();
    } catch (ErrorStop&) {
        stop_at_missing_part(dos_name, missing_file);
        throw;
    }
}

}  // namespace zedar
