#pragma once
// The text-file operations of the program, by DOS name. Names without a
// drive or directory are in the current directory.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/error_stop.hpp"
#include "base/findings.hpp"
#include "host/host_files.hpp"
#include "text/fields.hpp"
#include "text/input_text_file.hpp"
#include "text/output_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

// A stop because the file or a directory on the way is missing says which
// (when_missing: see open_host_input).
InputTextFile open_text_input(std::string_view dos_name, std::string_view when_missing = {});
// The new content replaces the file in the directory whole when it is
// closed. A stop because a directory on the way is missing says which.
OutputTextFile open_text_output(FileDestination& directory, std::string_view dos_file_name);

inline void close_text_file(OutputTextFile& file) { file.close(); }
inline void close_text_file(InputTextFile& file) { file.close(); }

// The cause of an error stop raised while reading the file, with the line it
// struck on in front; a file whose lines end the Unix way is told so, since
// its lines run together when read the DOS way.
std::string cause_at_line(const InputTextFile& file, const std::string& cause);

// Runs a reading step on an open text file: an error stop inside it that
// names no file yet is put at its line (cause_at_line).
template <class Step>
decltype(auto) naming_line(const InputTextFile& file, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (ErrorStop& stop) {
        if (!stop.file.empty()) throw;
        throw ErrorStop({}, cause_at_line(file, stop.cause));
    }
}

// What a look at the board notes about a text file read whole: a line
// ended the Unix way among the lines read, where DOS reading runs on.
void note_line_ends(const InputTextFile& file, std::string_view dos_name, Findings* findings);

// An open text file read whole by read(file), then closed; an error stop
// while reading is put at its line. With findings (a look at the board),
// what the reading noticed is noted against dos_name.
template <class Read>
auto read_whole_text_file(InputTextFile& file, Read&& read, std::string_view dos_name = {},
                          Findings* findings = nullptr) {
    auto result = naming_line(file, [&] { return read(file); });
    note_line_ends(file, dos_name, findings);
    close_text_file(file);
    return result;
}

// A text file read whole by read(file): opened, read and closed. An error
// stop on the way names the file and, while reading, the line.
template <class Read>
auto read_text_file(std::string_view dos_name, Read&& read, std::string_view when_missing = {},
                    Findings* findings = nullptr) {
    return naming_file(dos_name, [&] {
        InputTextFile file = open_text_input(dos_name, when_missing);
        return read_whole_text_file(file, read, dos_name, findings);
    });
}

// The first ordinary file matching the name (wildcards allowed; as the
// directory stores it), read whole as read_text_file reads one; nothing
// when none matches.
template <class Read>
auto read_found_text_file(std::string_view dos_name, Read&& read, Findings* findings = nullptr)
    -> std::optional<decltype(read(std::declval<InputTextFile&>()))> {
    std::optional<FoundInput> found = open_found_input(dos_name);
    if (!found) return std::nullopt;
    return naming_file(found->name, [&] {
        InputTextFile file(std::move(found->source));
        return read_whole_text_file(file, read, found->name, findings);
    });
}

}  // namespace zedar
