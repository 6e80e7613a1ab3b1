#pragma once
// The program's name and version as the banner, --version and the viewer
// show them. It is defined in one source file, so that a new version builds
// that file again and nothing else.
#include <string_view>

namespace zedar {

std::string_view program_version();

}  // namespace zedar
