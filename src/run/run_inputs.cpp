/*
 * Reads the configuration first, because its system name goes to the colour scheme and its base
 * path to the host lists; each display order is then made from the list just read.
 */
#include "run/run_inputs.hpp"

#include "order/display_order.hpp"

namespace zedar {

std::optional<RunInputs> read_run_inputs(const Switches& switches) {
    std::optional<SystemConfig> config = read_system_config();
    if (!config) return std::nullopt;
    RunInputs inputs;
    inputs.config = std::move(*config);
    inputs.scheme = read_colour_scheme(inputs.config.system_name);
    HostLists& lists = inputs.lists;
    lists.areas = read_file_areas(inputs.config.base_path);
    lists.area_order = make_area_order(lists.areas, switches.areas);
    lists.conferences = read_conferences(inputs.config.base_path);
    lists.conference_order = make_conference_order(lists.conferences, switches.conferences);
    // Without the switch read_doors is not called and lists.doors keeps its initial value.
    if (switches.doors) lists.doors = read_doors(inputs.config.base_path);
    return inputs;
}

}  // namespace zedar
