#include "run/run.hpp"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "hostdata/host_lists.hpp"
#include "menus/write_menus.hpp"
#include "order/display_order.hpp"
#include "base/error_stop.hpp"
#include "run/help.hpp"
#include "run/switches.hpp"
#include "screen/console.hpp"

namespace zedar {
namespace {

constexpr const char* no_configuration_message = "I can not find the ZEDAR.CFG, Configuration file!";
constexpr const char* error_stop_message = "Error! Exiting program!";

// The steps after the banner; returns the exit code or throws ErrorStop.
int run_steps(const Switches& switches, Console& console) {
    std::optional<SystemConfig> config = read_system_config();
    if (!config) {
        console.show_message(no_configuration_message);
        return exit_no_configuration;
    }
    ColourScheme scheme = read_colour_scheme(config->system_name);
    HostLists lists;
    lists.areas = read_file_areas(config->base_path);
    lists.area_order = make_area_order(lists.areas, switches.areas);
    lists.conferences = read_conferences(config->base_path);
    lists.conference_order = make_conference_order(lists.conferences, switches.conferences);
    if (switches.doors) lists.doors = read_doors(config->base_path);
    write_menus(*config, scheme, lists, switches.doors, switches.preview ? &console.screen() : nullptr);
    return exit_complete;
}

// Why the run stopped, in the sysop's terms.
std::string error_stop_reason(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ErrorStop& stop) {
        return stop.reason();
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "unexpected failure";
    }
}

}  // namespace

void report_error_stop(std::string_view reason) noexcept {
    std::fprintf(stderr, "zedar: %.*s\n", static_cast<int>(reason.size()), reason.data());
    std::fflush(stderr);
}

int run_program(int argc, const char* const* argv) {
    if (auto code = answer_help_or_version(argc, argv)) return *code;
    // A file-size limit must end in the error stop, not kill the process:
    // with SIGXFSZ ignored the write that hits the limit fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    const Switches switches = read_switches(argc, argv);
    Console console = open_console(switches.preview);
    console.show_banner();
    int code = exit_complete;
    std::string reason;
    try {
        code = run_steps(switches, console);
    } catch (...) {
        // ErrorStop, and equally anything the library reports (memory
        // exhausted): the one error stop of the run.
        reason = error_stop_reason(std::current_exception());
        console.show_message(error_stop_message);
        code = exit_error_stop;
    }
    console.finish();
    // After the preview's last screen, so the screen stays as drawn.
    if (!reason.empty()) report_error_stop(reason);
    return code;
}

}  // namespace zedar
