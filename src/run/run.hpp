#pragma once
// The run: one straight pass from the switches to the last menu file.

#include <exception>
#include <string>
#include <string_view>

#include "run/console.hpp"
#include "run/switches.hpp"

namespace zedar {

inline constexpr int exit_complete = 0;
inline constexpr int exit_error_stop = 1;
inline constexpr int exit_no_configuration = 2;

inline constexpr const char* no_configuration_message = "I can not find the ZEDAR.CFG, Configuration file!";
// The same on standard error, where a scheduler that throws standard
// output away (cron's "zedar >/dev/null") still sees it and mails it.
inline constexpr const char* no_configuration_reason = "ZEDAR.CFG: not in the current directory";
inline constexpr const char* error_stop_message = "Error! Exiting program!";

// How a run ended: its exit code and, after the error stop, what caused it.
struct RunEnd {
    int exit_code = exit_complete;
    std::exception_ptr failure;
};

// The run after the command line, on the given console: the banner, the
// inputs, the menus, the run's one message and the end of the screen.
// Every failure takes the error stop; nothing escapes.
RunEnd run_on_console(const Switches& switches, Console& console);

// Why the run stopped, in the sysop's terms, from what it caught.
std::string error_stop_reason(std::exception_ptr failure);

// The reason of an error stop on standard error: "zedar: " and the reason,
// as every reason is written (pc/reasons.hpp).
void report_error_stop(std::string_view reason) noexcept;

// The whole program; returns the exit code. Nothing escapes it.
int run_program(int argc, const char* const* argv);

}  // namespace zedar
