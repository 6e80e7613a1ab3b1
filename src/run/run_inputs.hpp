#pragma once
// What the run reads before it writes a menu, each filled once and never
// changed afterwards: ZEDAR.CFG, ZEDAR.CLR (or the default colours), the
// file areas and the conferences with the orders the switches ask for and,
// with "/D", the doors.
#include <optional>

#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "hostdata/host_lists.hpp"
#include "run/switches.hpp"

namespace zedar {

struct RunInputs {
    SystemConfig config;
    ColourScheme scheme;
    HostLists lists;
};

// Nothing when the current directory holds no ZEDAR.CFG (then no other file
// is read or created); every other failure takes the error stop.
std::optional<RunInputs> read_run_inputs(const Switches& switches);

}  // namespace zedar
