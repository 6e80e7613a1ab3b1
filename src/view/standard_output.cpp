/*
 * Writes bytes to standard output and words the reason when that fails.
 */
#include <cerrno>
#include <cstring>

#include "host/descriptors.hpp"
#include "view/view_modes.hpp"

namespace zedar {

bool write_standard_output(std::string_view bytes) { return write_all(1, bytes.data(), bytes.size()); }

// Call this right after the failed write, before another call changes errno.
std::string output_problem() { return std::string("cannot write to standard output: ") + std::strerror(errno); }

}  // namespace zedar
