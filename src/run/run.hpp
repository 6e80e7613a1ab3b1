#pragma once
// The run: one straight pass from the switches to the last menu file.

#include <string_view>

namespace zedar {

inline constexpr int exit_complete = 0;
inline constexpr int exit_error_stop = 1;
inline constexpr int exit_no_configuration = 2;

// The reason of an error stop on standard error: "zedar: " and the reason.
void report_error_stop(std::string_view reason) noexcept;

// The whole program; returns the exit code. Nothing escapes it.
int run_program(int argc, const char* const* argv);

}  // namespace zedar
