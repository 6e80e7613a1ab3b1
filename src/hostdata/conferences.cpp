// MWORK\MCONF.DAT: one 256-byte record a message conference.
//
//   bytes 1-2    read_level    bytes 15-16  a_value
//   bytes 11-12  p_value       bytes 17-18  write_level
//   byte  21 on  name          up to the first NUL from byte 21 on
//   byte  62 on  network_tag   up to the first NUL from byte 62 on
//
// The name and the tag are cut out each on its own, as the BBS's tools do:
// a name without a NUL before byte 62 runs on into the tag's bytes.
#include "hostdata/fixed_records.hpp"
#include "hostdata/host_lists.hpp"
#include "hostdata/record_fields.hpp"
#include "host/host_files.hpp"

namespace zedar {
namespace {

constexpr std::size_t conference_record_size = 256;

void make_conference_entry(std::string_view record, ConferenceEntry& entry) {
    entry.read_level = record_int16(record, 1);
    entry.write_level = record_int16(record, 17);
    entry.a_value = record_int16(record, 15);
    entry.p_value = record_int16(record, 11);
    entry.name.assign(record_text(record, 21, 21, "the name"));
    entry.network_tag.assign(record_text(record, 62, 62, "the network tag"));
    // A conference with no network tag is one of the board's own; the menus
    // and the tag order both see it as "Local".
    if (entry.network_tag.empty()) entry.network_tag.assign("Local");
}

}  // namespace

Text conference_list_name(const Text& base_path) { return base_path + "MWORK\\MCONF.DAT"; }

ConferenceList read_conferences(const Text& base_path, Findings* findings) {
    const Text name = conference_list_name(base_path);
    return read_record_file<ConferenceList, make_conference_entry>(
        name, conference_record_size, max_list_entries, findings,
        "does not exist: the run creates it empty, and the menus list no conferences");
}

ConferenceList read_conferences(ByteSource& records, Findings* findings, std::string_view dos_name) {
    return read_records<ConferenceList, make_conference_entry>(records, conference_record_size, max_list_entries,
                                                               findings, dos_name);
}

}  // namespace zedar
