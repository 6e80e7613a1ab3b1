#pragma once
// The names of the temporary files a run writes menus into, the same on
// every host: ".<name>.<process>-<count>.tmp", beside the menu it replaces,
// told apart by the process that made it, so that the next run can tell a
// stale one of a run that is gone from any other file.
#include <optional>
#include <string>
#include <string_view>

namespace zedar {

// The count-th temporary name of this process for the file name.
std::string temporary_name(std::string_view name, unsigned long process, int count);

// The process that made a temporary file of exactly that name, or nothing
// when the name is not one of ours. A number beyond 31 bits is no run's.
std::optional<unsigned long> temporary_maker(std::string_view name);

}  // namespace zedar
