#pragma once
// What the fuzz targets share. A broken promise aborts with a message, so
// libFuzzer keeps the input that broke it. ErrorStop is the one failure a
// reader may report; any other exception escapes the target and counts as
// a finding too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#define ZEDAR_FUZZ_EXPECT(condition)                                                        \
    do {                                                                                    \
        if (!(condition)) ::zedar::fuzzing::broken_promise(#condition, __FILE__, __LINE__); \
    } while (false)

namespace zedar::fuzzing {

[[noreturn]] inline void broken_promise(const char* what, const char* file, int line) {
    std::fprintf(stderr, "\n%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

[[noreturn]] inline void broken_promise(const std::string& what) {
    std::fprintf(stderr, "\nbroken promise: %s\n", what.c_str());
    std::abort();
}

inline std::string bytes_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes a text file's reader sees: everything before the first Ctrl-Z.
inline std::string before_ctrl_z(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\x1A'))); }

}  // namespace zedar::fuzzing
