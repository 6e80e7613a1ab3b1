#include "run/run.hpp"

#include <csignal>
#include <cstdio>

#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "hostdata/host_lists.hpp"
#include "menus/write_menus.hpp"
#include "order/display_order.hpp"
#include "run/error_stop.hpp"
#include "run/help.hpp"
#include "run/switches.hpp"
#include "screen/console.hpp"

namespace zedar {
namespace {

constexpr const char* no_configuration_message = "I can not find the ZEDAR.CFG, Configuration file!";
constexpr const char* error_stop_message = "Error! Exiting program!";

// The steps after the banner; returns the exit code or throws ErrorStop.
int run_steps(const Text& switches, Console& console, bool preview_on) {
    std::optional<SystemConfig> config = read_system_config();
    if (!config) {
        console.show_message(no_configuration_message);
        return exit_no_configuration;
    }
    ColourScheme scheme = read_colour_scheme(config->system_name);
    HostLists lists;
    lists.areas = read_file_areas(config->base_path);
    lists.area_order = make_area_order(lists.areas, switches);
    lists.conferences = read_conferences(config->base_path);
    lists.conference_order = make_conference_order(lists.conferences, switches);
    if (switch_present(switches, "/D")) lists.doors = read_doors(config->base_path);
    write_menus(*config, scheme, lists, switches, preview_on ? &console.screen() : nullptr);
    return exit_complete;
}

}  // namespace

int run_program(int argc, const char* const* argv) {
    if (auto code = answer_help_or_version(argc, argv)) return *code;
    // A file-size limit must end in the error stop, not kill the process:
    // with SIGXFSZ ignored the write that hits the limit fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    Text switches = make_switches(argc, argv);
    const bool preview_on = switch_present(switches, "/P");
    Console console = open_console(preview_on);
    console.show_banner();
    int code = exit_complete;
    try {
        code = run_steps(switches, console, preview_on);
    } catch (...) {
        // ErrorStop, and equally anything the library reports (memory
        // exhausted): the one error stop of the run.
        console.show_message(error_stop_message);
        code = exit_error_stop;
    }
    console.finish();
    return code;
}

}  // namespace zedar
