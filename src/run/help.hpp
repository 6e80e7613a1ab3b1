#pragma once
// The two questions a sysop may ask the program instead of running it: how to
// use it and which version it is. They are recognised only when they make up
// the whole command line, exactly as typed, so every other command line (even
// "--HELP" or "--help /D") keeps its old meaning of a run with switches.
#include <optional>
#include <string_view>

namespace zedar {

enum class CommandLineQuestion { none, help, version };

// The arguments after the program name joined by single blanks, compared
// before any change of case: "--help", "-h" or "/?" ask for help, "--version"
// for the version, anything else is no question.
CommandLineQuestion command_line_question(int argc, const char* const* argv);

// Prints an answer that is all the program does, so a write that fails (a
// full disk behind a redirection, a closed pipe) is no success: gives 0, or
// 1 after the reason on standard error.
int print_answer(std::string_view answer);

// The usage text: the switches, the files read and written, the exit codes.
std::string_view usage_text();

// Answers a help or version question on standard output and gives the exit
// code (0, or 1 when standard output cannot take the answer); gives nothing,
// and prints nothing, when the command line asks no question. Reads and
// writes no file either way.
std::optional<int> answer_help_or_version(int argc, const char* const* argv);

}  // namespace zedar
