/*
 * Joins the host's byte streams to the text-file classes, and words what reading finds out about
 * line numbers and line ends for error stops and findings.
 */
#include "text/text_files.hpp"

namespace zedar {

InputTextFile open_text_input(std::string_view dos_name, std::string_view when_missing) {
    return InputTextFile(open_host_input(dos_name, when_missing));
}

std::string cause_at_line(const InputTextFile& file, const std::string& cause) {
    // The line is that of the last byte read, so this has to run while the file still stands where
    // the step stopped.
    std::string placed = "line " + std::to_string(file.line_number()) + ": " + cause;
    if (file.saw_bare_line_feed()) placed += " (line ends must be CR LF)";
    return placed;
}

void note_line_ends(const InputTextFile& file, std::string_view dos_name, Findings* findings) {
    if (!findings) return;
    if (const std::size_t line = file.first_bare_line_feed_line())
        findings->note(std::string(dos_name), "line " + std::to_string(line),
                       "ends in LF alone (Unix line ends): DOS reading runs such lines together; save the file "
                       "with CR LF line ends");
}

OutputTextFile open_text_output(FileDestination& directory, std::string_view dos_file_name) {
    return OutputTextFile(directory.replace(dos_file_name));
}

}  // namespace zedar
