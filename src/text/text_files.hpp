#pragma once
// The text-file operations of the program, by DOS name. Names without a
// drive or directory are in the current directory.
#include <string_view>

#include "platform/host_files.hpp"
#include "text/fields.hpp"
#include "text/input_text_file.hpp"
#include "text/output_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

InputTextFile open_text_input(std::string_view dos_name);
// The new content replaces the file in the directory whole when it is closed.
OutputTextFile open_text_output(ReplacementDirectory& directory, std::string_view dos_file_name);

inline void close_text_file(OutputTextFile& file) { file.close(); }
inline void close_text_file(InputTextFile& file) { file.close(); }

// The name of the first ordinary file matching the name (wildcards allowed),
// as the directory stores it; empty when none does.
Text find_file(std::string_view dos_name);

}  // namespace zedar
