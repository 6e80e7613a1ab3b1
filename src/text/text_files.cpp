#include "text/text_files.hpp"

#include "host/missing_names.hpp"

namespace zedar {

InputTextFile open_text_input(std::string_view dos_name) { return InputTextFile(open_host_input(dos_name)); }

std::string cause_at_line(const InputTextFile& file, const std::string& cause) {
    std::string placed = "line " + std::to_string(file.line_number()) + ": " + cause;
    if (file.saw_bare_line_feed()) placed += " (line ends must be CR LF)";
    return placed;
}

// The menu's DOS name is formed only when a stop needs it.
OutputTextFile open_text_output(ReplacementDirectory& directory, std::string_view dos_file_name) {
    try {
        return OutputTextFile(directory.replace(dos_file_name));
    } catch (ErrorStop&) {
        stop_at_missing_part(directory.dos_path(dos_file_name));
        throw;
    }
}

}  // namespace zedar
