#pragma once
// zedar --check [switches]: a look at the board that writes nothing. It
// reads everything as the run with those switches would, by the same
// readers, and puts every menu through the same writer into a directory
// that compares instead of replacing (ComparingDirectory). It reports on
// standard output, for each level, how many entries of each list are
// usable and how many are shown as "---" and which menu files would be
// created, changed or left the same; then a warning for every case the run
// goes past without a word (the readers' findings, and the names and
// titles cut to their room).
//
// Exit codes: 0 nothing would stop the run and there is no warning, 3
// warnings only, 1 the run would stop (the reason on standard error, as
// the error stop gives it), 2 no ZEDAR.CFG.
#include <optional>

#include "run/switches.hpp"

namespace zedar {

inline constexpr int exit_warnings = 3;

// Only as the first word, so that every other command line is the run's.
bool asks_for_check(int argc, const char* const* argv);

// The look, with the switches after "--check"; returns the exit code.
int run_check(int argc, const char* const* argv);

}  // namespace zedar
