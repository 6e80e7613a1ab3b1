/*
 * The view refers to a string literal, so it never dangles.
 */
#include "base/version.hpp"

namespace zedar {

std::string_view program_version() { return "ZEDAR V1.0a"; }

}  // namespace zedar
