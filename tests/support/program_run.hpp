#pragma once
// Runs a binary the host's way (fork and exec, or CreateProcessW) in a
// directory, with no input, and gathers what it showed and how it ended.
//
//   ProgramRun run = run_program(ZEDAR_BINARY, {"/SF"}, tree.root());
#include <filesystem>
#include <string>
#include <vector>

namespace zedar::testing {

// What a run of a binary showed on its standard output and its standard
// error, and how it ended: its exit code, or 128 plus the signal that
// killed it.
struct ProgramRun {
    std::string output;
    std::string errors;
    int exit_code = -1;
};

// With output_closed the reader of standard output has gone before the
// binary writes.
ProgramRun run_program(const std::string& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, bool output_closed = false);

}  // namespace zedar::testing
