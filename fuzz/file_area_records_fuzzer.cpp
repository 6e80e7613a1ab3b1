// read_file_areas on arbitrary bytes as MWORK\FAREA.DAT, handed out in
// pieces of a size the input chooses.
//
// Input: one byte giving the size of the pieces, then the file's bytes.
//
// Promises checked against a plain decoding of the layout: one entry per
// whole 1280-byte record, at most 500; the levels and the mark read low byte
// first and signed, the order number unsigned; the name from byte 7 up to the
// first NUL from byte 8 on; the error stop exactly when one of the records
// read has no such NUL; nothing else thrown.
#include <memory>
#include <optional>

#include "fuzz_support.hpp"
#include "record_reader_check.hpp"
#include "hostdata/byte_sources.hpp"
#include "hostdata/host_lists.hpp"
#include "base/error_stop.hpp"

namespace zedar::fuzzing {
namespace {

constexpr std::size_t record_size = 1280;

std::int16_t signed_field(std::string_view record, std::size_t first) {
    auto low = static_cast<unsigned char>(record[first - 1]);
    auto high = static_cast<unsigned char>(record[first]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

// The entries as the layout describes them; nothing when a record has no
// terminator for its name.
std::optional<FileAreaList> decode(std::string_view bytes) {
    FileAreaList areas;
    const std::size_t count = std::min<std::size_t>(bytes.size() / record_size, max_list_entries);
    for (std::size_t p = 0; p < count; ++p) {
        std::string_view record = bytes.substr(p * record_size, record_size);
        std::size_t nul = record.find('\0', 7);
        if (nul == std::string_view::npos) return std::nullopt;
        areas.push_back({signed_field(record, 1), static_cast<std::uint8_t>(record[2]), signed_field(record, 5),
                         Text(record.substr(6, nul - 6))});
    }
    return areas;
}

bool same(const FileAreaEntry& a, const FileAreaEntry& b) {
    return a.access_level == b.access_level && a.order_number == b.order_number && a.mark_value == b.mark_value &&
           a.name == b.name;
}

}  // namespace
}  // namespace zedar::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zedar;
    return fuzzing::check_record_reader(
        data, size, 97, fuzzing::decode, [](ByteSource& source) { return read_file_areas(source); }, fuzzing::same);
}
