#pragma once
// The program's files on the host, named by DOS names: text and record files
// opened for reading, and menu files replaced whole. Every failure takes the
// error stop.
#include <memory>
#include <string_view>

#include "platform/byte_stream.hpp"
#include "platform/dos_names.hpp"

namespace zedar {

// An existing regular file, for reading.
std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name);

// A fixed-record file of the BBS for reading; created empty when it does not
// exist yet, as the BBS's own record access would create it.
std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name);

// A file whose new content is written to a temporary file beside it and
// renamed over it at commit, after being flushed to disk, so that a reader
// sees the old file or the new one, never a half. The old file's permission
// bits are kept; a symbolic link gets its target replaced, not the link.
// Without commit the temporary file is removed and the old file stays.
std::unique_ptr<ByteSink> open_host_replacement(std::string_view dos_name);
std::unique_ptr<ByteSink> open_host_replacement(const DosDirectory& directory, std::string_view dos_file_name);

}  // namespace zedar
