// MWORK\FAREA.DAT: one 1280-byte record a file area.
//
//   bytes 1-2  access_level   signed, low byte first
//   byte  3    order_number   unsigned
//   bytes 5-6  mark_value     signed, low byte first
//   byte  7 on name           up to the first NUL from byte 8 on
#include "hostdata/fixed_records.hpp"
#include "hostdata/host_lists.hpp"
#include "hostdata/record_fields.hpp"
#include "host/host_files.hpp"

namespace zedar {
namespace {

constexpr std::size_t file_area_record_size = 1280;

void make_file_area_entry(std::string_view record, FileAreaEntry& entry) {
    entry.access_level = record_int16(record, 1);
    entry.order_number = record_byte(record, 3);
    entry.mark_value = record_int16(record, 5);
    entry.name.assign(record_text(record, 7, 8, "the name"));
}

}  // namespace

Text file_area_list_name(const Text& base_path) { return base_path + "MWORK\\FAREA.DAT"; }

FileAreaList read_file_areas(const Text& base_path, Findings* findings) {
    const Text name = file_area_list_name(base_path);
    return read_record_file<FileAreaList, make_file_area_entry>(
        name, file_area_record_size, max_list_entries, findings,
        "does not exist: the run creates it empty, and the menus list no file areas");
}

FileAreaList read_file_areas(ByteSource& records, Findings* findings, std::string_view dos_name) {
    return read_records<FileAreaList, make_file_area_entry>(records, file_area_record_size, max_list_entries,
                                                            findings, dos_name);
}

}  // namespace zedar
