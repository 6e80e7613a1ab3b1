#pragma once
// The host BBS's three lists and their readers. Each reads its file once, front
// to back, and gives the entries in file order, at most max_list_entries of
// them: records or doors after the 500th are not read. Every failure takes
// the error stop.
//
//   MWORK\FAREA.DAT  1280-byte file-area records   read_file_areas
//   MWORK\MCONF.DAT   256-byte conference records   read_conferences
//   NWORK\DOORS.MNU  text, four values a door       read_doors
//
// The path forms take the BBS's base_path (ending in a backslash). The two
// record files are created empty when missing, as the BBS's own record access
// would create them, so a board without areas or conferences gets empty menus;
// a missing MWORK directory, a file that cannot be read and a record whose
// name or tag has no NUL terminator stop the run. A missing door list stops
// the run too.
//
// The other forms read from bytes already at hand, for tests and fuzzers.
//
// A look at the board (zedar --check) gives findings: then a missing record
// file is noted and not created, and what the reading leaves is noted (a
// part-record, entries past the 500th, Unix line ends in the door list).
#include <string_view>

#include "base/findings.hpp"
#include "hostdata/entries.hpp"
#include "host/byte_stream.hpp"
#include "text/input_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

// The host's three lists as the run holds them, the first two with the order
// the menus list them in.
struct HostLists {
    FileAreaList areas;
    DisplayOrder area_order;
    ConferenceList conferences;
    DisplayOrder conference_order;
    DoorList doors;
};

// The lists' DOS names under base_path.
Text file_area_list_name(const Text& base_path);
Text conference_list_name(const Text& base_path);
Text door_list_name(const Text& base_path);

FileAreaList read_file_areas(const Text& base_path, Findings* findings = nullptr);
FileAreaList read_file_areas(ByteSource& records, Findings* findings = nullptr, std::string_view dos_name = {});

ConferenceList read_conferences(const Text& base_path, Findings* findings = nullptr);
ConferenceList read_conferences(ByteSource& records, Findings* findings = nullptr, std::string_view dos_name = {});

DoorList read_doors(const Text& base_path, Findings* findings = nullptr);
// Reads from the start of the file; the caller closes it.
DoorList read_doors(InputTextFile& file, Findings* findings = nullptr, std::string_view dos_name = {});

}  // namespace zedar
