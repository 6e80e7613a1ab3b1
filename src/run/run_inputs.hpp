#pragma once
// What the run reads before it writes a menu, each filled once and never
// changed afterwards: ZEDAR.CFG, ZEDAR.CLR (or the default colours), the
// file areas and the conferences with the orders the switches ask for and,
// with "/D", the doors.
#include <optional>

#include "base/findings.hpp"
#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "hostdata/host_lists.hpp"
#include "run/switches.hpp"
#include "text/byte_order_mark.hpp"

namespace zedar {

struct RunInputs {
    SystemConfig config;
    ColourScheme scheme;
    HostLists lists;
};

// Nothing when the current directory holds no ZEDAR.CFG (then no other file
// is read or created); every other failure takes the error stop. A look at
// the board (zedar --check) gives findings, and then nothing is created.
std::optional<RunInputs> read_run_inputs(const Switches& switches, Findings* findings = nullptr);

// Whether a byte-order mark at the start of ZEDAR.CFG made the start of
// the BBS root directory, or one at the start of ZEDAR.CLR the start of
// the file-area menu's title (the one place each can go).
bool root_has_mark(const RunInputs& inputs);
bool area_title_has_mark(const RunInputs& inputs);

// Runs the steps after the configuration: a stop among them, when a mark
// went into the BBS root directory or the file-area menu's title, says so.
template <class Step>
decltype(auto) telling_marks(const RunInputs& inputs, Step&& step) {
    return telling_byte_order_mark(
        root_has_mark(inputs), "ZEDAR.CFG", "the BBS root directory", [&]() -> decltype(auto) {
            return telling_byte_order_mark(area_title_has_mark(inputs), "ZEDAR.CLR", "the file-area menu's title",
                                           std::forward<Step>(step));
        });
}

}  // namespace zedar
