/*
 * Walks a DOS name from its root down, asking the host about each directory in turn, and turns the
 * first one missing into a stop's reason.
 */
#include "host/missing_names.hpp"

#include <filesystem>

#include "host/dos_names.hpp"

namespace zedar {
namespace {

bool names_something(std::string_view dos_name) {
    std::error_code error;
    // The link itself is asked about, so a dangling one exists; an error other than absence also
    // answers false.
    return std::filesystem::exists(std::filesystem::symlink_status(host_path(dos_name), error));
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string first_missing_part(std::string_view dos_name) {
    for (std::size_t end = 0; end < dos_name.size(); ++end) {
        // A leading separator is the root, which is always there.
        if (!is_separator(dos_name[end]) || end == 0 || (end == 2 && dos_name[1] == ':')) continue;
        const std::string_view directory = dos_name.substr(0, end + 1);
        if (!names_something(directory)) return std::string(directory);
    }
    if (!names_something(dos_name)) return std::string(dos_name);
    return {};
}

void stop_at_missing_part(std::string_view dos_name, std::string_view missing_file) {
    const std::string missing = first_missing_part(dos_name);
    if (missing.empty()) return;
    if (missing.size() < dos_name.size()) error_stop(dos_name, "the directory " + missing + " does not exist");
    if (!missing_file.empty()) error_stop(dos_name, std::string(missing_file));
}

}  // namespace zedar
