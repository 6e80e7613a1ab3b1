/*
 * Gathers a run's inputs in order of need: the configuration first, since its root path and BBS
 * name are handed to the later readers, then the colours and lists, each display order following
 * its list.
 */
#include "run/run_inputs.hpp"

#include "order/display_order.hpp"
#include "text/byte_order_mark.hpp"

namespace zedar {

std::optional<RunInputs> read_run_inputs(const Switches& switches, Findings* findings) {
    std::optional<SystemConfig> config = read_system_config(findings);
    if (!config) return std::nullopt;
    RunInputs inputs;
    // Must be in place before telling_marks, which checks the root path for a mark before it runs
    // the step.
    inputs.config = std::move(*config);
    return telling_marks(inputs, [&] {
        inputs.scheme = read_colour_scheme(inputs.config.system_name, findings);
        HostLists& lists = inputs.lists;
        lists.areas = read_file_areas(inputs.config.base_path, findings);
        lists.area_order = make_area_order(lists.areas, switches.areas);
        lists.conferences = read_conferences(inputs.config.base_path, findings);
        lists.conference_order = make_conference_order(lists.conferences, switches.conferences);
        if (switches.doors) lists.doors = read_doors(inputs.config.base_path, findings);
        return std::optional<RunInputs>(std::move(inputs));
    });
}

bool root_has_mark(const RunInputs& inputs) { return begins_with_byte_order_mark(inputs.config.base_path); }

bool area_title_has_mark(const RunInputs& inputs) {
    // The title is the BBS name, a blank and the first line of ZEDAR.CLR;
    // the built-in titles never begin with the mark.
    const std::string_view title = inputs.scheme.area_menu_title;
    // With the name "ABC" the first line starts at index 4. The minimum keeps substr from throwing
    // on a shorter title.
    return begins_with_byte_order_mark(title.substr(std::min(title.size(), inputs.config.system_name.size() + 1)));
}

}  // namespace zedar
