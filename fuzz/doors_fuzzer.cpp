// read_doors on arbitrary bytes as NWORK\DOORS.MNU.
//
// Promises checked: the reading returns or takes the error stop, nothing
// else; at most 500 doors are read, and fewer only when the file has no
// data left; names hold no NUL or Ctrl-Z byte and stay within the text limit.
#include <memory>

#include "fuzz_support.hpp"
#include "hostdata/host_lists.hpp"
#include "base/error_stop.hpp"
#include "text/fields.hpp"
#include "support/memory_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zedar;
    InputTextFile file(std::make_unique<testing::MemorySource>(fuzzing::bytes_of(data, size)));
    try {
        DoorList doors = read_doors(file);
        const auto limit = static_cast<std::size_t>(max_list_entries);
        ZEDAR_FUZZ_EXPECT(doors.size() <= limit);
        ZEDAR_FUZZ_EXPECT(doors.size() == limit || at_end(file));
        for (const DoorEntry& door : doors) {
            ZEDAR_FUZZ_EXPECT(door.name.size() <= max_text_length);
            ZEDAR_FUZZ_EXPECT(door.name.view().find('\0') == std::string_view::npos);
            ZEDAR_FUZZ_EXPECT(door.name.view().find('\x1A') == std::string_view::npos);
        }
    } catch (const ErrorStop&) {
    }
    return 0;
}
