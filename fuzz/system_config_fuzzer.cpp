// read_system_config on arbitrary bytes as ZEDAR.CFG.
//
// Promises checked: the reading returns or takes the error stop, nothing
// else; the BBS root always ends in a backslash, so every host file is
// found under it; at most 20 levels are read, and fewer only when the file
// has no data left.
#include <memory>

#include "config/system_config.hpp"
#include "fuzz_support.hpp"
#include "base/error_stop.hpp"
#include "text/fields.hpp"
#include "support/memory_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zedar;
    InputTextFile file(std::make_unique<testing::MemorySource>(fuzzing::bytes_of(data, size)));
    try {
        SystemConfig config = read_system_config(file);
        ZEDAR_FUZZ_EXPECT(!config.base_path.empty() && config.base_path.back() == '\\');
        ZEDAR_FUZZ_EXPECT(config.base_path.size() <= max_text_length);
        ZEDAR_FUZZ_EXPECT(config.system_name.size() <= max_text_length);
        ZEDAR_FUZZ_EXPECT(config.security_levels.size() <= max_security_levels);
        ZEDAR_FUZZ_EXPECT(config.security_levels.size() == max_security_levels || at_end(file));
    } catch (const ErrorStop&) {
    }
    return 0;
}
