#pragma once
// Input text files fed from bytes in memory.
#include <memory>
#include <string>

#include "support/memory_source.hpp"
#include "text/input_text_file.hpp"

namespace zedar::testing {

inline InputTextFile text_input(std::string bytes) {
    return InputTextFile(std::make_unique<MemorySource>(std::move(bytes)));
}

}  // namespace zedar::testing
