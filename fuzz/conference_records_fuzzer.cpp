// read_conferences on arbitrary bytes as MWORK\MCONF.DAT, handed out in
// pieces of a size the input chooses.
//
// Input: one byte giving the size of the pieces, then the file's bytes.
//
// Promises checked against a plain decoding of the layout: one entry per
// whole 256-byte record, at most 500; the four values low byte first and
// signed; the name from byte 21 and the tag from byte 62, each up to the
// first NUL from its own first byte on, an empty tag read as "Local"; the
// error stop exactly when one of the records read lacks either NUL;
// nothing else thrown.
#include <memory>
#include <optional>

#include "fuzz_support.hpp"
#include "record_reader_check.hpp"
#include "hostdata/byte_sources.hpp"
#include "hostdata/host_lists.hpp"
#include "base/error_stop.hpp"

namespace zedar::fuzzing {
namespace {

constexpr std::size_t record_size = 256;

std::int16_t signed_field(std::string_view record, std::size_t first) {
    auto low = static_cast<unsigned char>(record[first - 1]);
    auto high = static_cast<unsigned char>(record[first]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

std::optional<Text> text_from(std::string_view record, std::size_t first) {
    std::size_t nul = record.find('\0', first - 1);
    if (nul == std::string_view::npos) return std::nullopt;
    return Text(record.substr(first - 1, nul - (first - 1)));
}

std::optional<ConferenceList> decode(std::string_view bytes) {
    ConferenceList conferences;
    const std::size_t count = std::min<std::size_t>(bytes.size() / record_size, max_list_entries);
    for (std::size_t p = 0; p < count; ++p) {
        std::string_view record = bytes.substr(p * record_size, record_size);
        std::optional<Text> name = text_from(record, 21);
        std::optional<Text> tag = text_from(record, 62);
        if (!name || !tag) return std::nullopt;
        conferences.push_back({signed_field(record, 1), signed_field(record, 17), signed_field(record, 15),
                               signed_field(record, 11), *name, tag->empty() ? "Local" : *tag});
    }
    return conferences;
}

bool same(const ConferenceEntry& a, const ConferenceEntry& b) {
    return a.read_level == b.read_level && a.write_level == b.write_level && a.a_value == b.a_value &&
           a.p_value == b.p_value && a.name == b.name && a.network_tag == b.network_tag;
}

}  // namespace
}  // namespace zedar::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zedar;
    return fuzzing::check_record_reader(
        data, size, 29, fuzzing::decode, [](ByteSource& source) { return read_conferences(source); }, fuzzing::same);
}
