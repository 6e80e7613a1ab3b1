// read_field (text and integer form), read_line and at_end on arbitrary bytes.
//
// Input: one byte choosing the calls (all text fields, all integers, all
// lines, or a mix), one byte giving the size of the pieces a slow source
// hands out, then the file's bytes.
//
// Promises checked: the calls read the same values whether the file comes
// in one block or in small pieces, and the same as from the file cut at its
// first Ctrl-Z (nothing after it is ever read); every call that returns
// consumes at least one byte, so a file is read in at most as many calls as
// it has bytes; at_end consumes nothing; once at_end is true every further
// read takes the error stop; values hold no NUL or Ctrl-Z byte and stay
// within the text limit; a line holds a CR only right after an LF.
#include <memory>
#include <vector>

#include "fuzz_support.hpp"
#include "hostdata/byte_sources.hpp"
#include "support/memory_source.hpp"
#include "base/error_stop.hpp"
#include "text/fields.hpp"

namespace zedar::fuzzing {
namespace {

enum class Call { text, integer, line };

class CallSchedule {
public:
    explicit CallSchedule(std::uint8_t choice) : mode_(choice % 4), state_(choice | 0x100u) {}
    Call next() {
        if (mode_ < 3) return static_cast<Call>(mode_);
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<Call>((state_ >> 16) % 3);
    }

private:
    unsigned mode_;
    unsigned state_;
};

void check_value(const Text& value) {
    ZEDAR_FUZZ_EXPECT(value.size() <= max_text_length);
    ZEDAR_FUZZ_EXPECT(value.find('\0') == Text::npos);
    ZEDAR_FUZZ_EXPECT(value.find('\x1A') == Text::npos);
}

void check_line(const Text& line) {
    check_value(line);
    for (std::size_t cr = line.find('\r'); cr != Text::npos; cr = line.find('\r', cr + 1))
        ZEDAR_FUZZ_EXPECT(cr > 0 && line[cr - 1] == '\n');
}

// One call's result as text, so that two readings compare as sequences.
std::string read_one(InputTextFile& file, Call call) {
    switch (call) {
        case Call::text: {
            Text value = read_field(file);
            check_value(value);
            return "T" + value;
        }
        case Call::integer:
            return "I" + std::to_string(read_field_integer(file));
        case Call::line: {
            Text line = read_line(file);
            check_line(line);
            return "L" + line;
        }
    }
    return "";
}

std::vector<std::string> read_all(std::unique_ptr<ByteSource> source, std::uint8_t choice, std::size_t size) {
    InputTextFile file(std::move(source));
    CallSchedule schedule(choice);
    std::vector<std::string> results;
    for (std::size_t calls = 0;; ++calls) {
        ZEDAR_FUZZ_EXPECT(calls <= size + 1);
        const bool ended = at_end(file);
        ZEDAR_FUZZ_EXPECT(at_end(file) == ended);
        try {
            results.push_back(read_one(file, schedule.next()));
        } catch (const ErrorStop&) {
            results.push_back("stop");
            return results;
        }
        ZEDAR_FUZZ_EXPECT(!ended);
    }
}

}  // namespace
}  // namespace zedar::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zedar;
    using namespace zedar::fuzzing;
    if (size < 2) return 0;
    const std::uint8_t choice = data[0];
    const std::size_t piece = data[1] % 64 + 1;
    const std::string bytes = bytes_of(data + 2, size - 2);

    auto whole = read_all(std::make_unique<testing::MemorySource>(bytes), choice, bytes.size());
    auto pieces = read_all(std::make_unique<testing::TricklingSource>(bytes, piece), choice, bytes.size());
    auto cut = read_all(std::make_unique<testing::MemorySource>(before_ctrl_z(bytes)), choice, bytes.size());
    ZEDAR_FUZZ_EXPECT(whole == pieces);
    ZEDAR_FUZZ_EXPECT(whole == cut);
    return 0;
}
