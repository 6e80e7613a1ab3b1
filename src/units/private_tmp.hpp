#pragma once
// The unit's sandbox gives each run a /tmp and a /var/tmp of its own, empty
// (PrivateTmp=yes), so a board kept in either is out of the run's sight: the
// generator refuses it with that reason instead of letting every start fail
// to enter the working directory.
#include <string>
#include <string_view>

namespace zedar {

// "/tmp" or "/var/tmp" when the path, links resolved, lies in one of them;
// empty when not.
std::string_view private_tmp_folder(std::string_view resolved_path);

// Where the path really lies, links followed as far as it exists.
std::string resolved_path(const std::string& path);

}  // namespace zedar
