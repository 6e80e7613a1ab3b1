#pragma once
// The real zedar run with a shim library preloaded into it, one that makes
// chosen system calls fail, so that a test sees the program meet a fault
// the machine cannot be made to give at will.
#include <string>

#include "support/bbs_tree.hpp"
#include "support/program_run.hpp"

namespace zedar::testing {

inline ProgramRun run_with_preloaded(const BbsTree& tree, const std::string& library) {
    return tree.run_binary("/usr/bin/env",
                           {"LD_PRELOAD=" + library, "ASAN_OPTIONS=verify_asan_link_order=0", ZEDAR_BINARY});
}

}  // namespace zedar::testing
