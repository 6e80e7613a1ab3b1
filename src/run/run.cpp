#include "run/run.hpp"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "base/error_stop.hpp"
#include "menus/write_menus.hpp"
#include "host/descriptors.hpp"
#include "pc/interruptions.hpp"
#include "pc/reasons.hpp"
#include "run/check.hpp"
#include "run/help.hpp"
#include "run/memory_reserve.hpp"
#include "run/run_inputs.hpp"

namespace zedar {
namespace {

// The steps after the banner; returns the exit code or throws ErrorStop.
int run_steps(const Switches& switches, Console& console) {
    std::optional<RunInputs> inputs = read_run_inputs(switches);
    if (!inputs) {
        console.show_message(no_configuration_message);
        return exit_no_configuration;
    }
    telling_marks(*inputs, [&] {
        write_menus(inputs->config, inputs->scheme, inputs->lists, switches.doors,
                    console.previews() ? &console.screen() : nullptr);
    });
    return exit_complete;
}

// The last guard: the runtime ends the process (an exception that found no
// room to be thrown once memory ran out). Still the error stop, done by hand
// since nothing may be allocated: what a signal would undo, the message, the
// reason, exit code 1.
[[noreturn]] void end_in_error_stop() noexcept {
    clean_up_before_ending();
    const char* reason = "out of memory";
    if (std::exception_ptr active = std::current_exception()) {
        try {
            std::rethrow_exception(active);
        } catch (const std::bad_alloc&) {
        } catch (const std::exception& failure) {
            reason = failure.what();
        } catch (...) {
            reason = "unexpected failure";
        }
    }
    const std::string_view message = "Error! Exiting program!\n";
    write_all(1, message.data(), message.size());  // with no standard output, nobody to tell
    report_error_stop(std::string_view(reason, std::strlen(reason)));
    ::_exit(exit_error_stop);
}

}  // namespace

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

void report_error_stop(std::string_view reason) noexcept { write_reason("zedar", reason); }

RunEnd run_on_console(const Switches& switches, Console& console) {
    console.show_banner();
    RunEnd end;
    try {
        end.exit_code = run_steps(switches, console);
    } catch (...) {
        // ErrorStop, and equally anything the library reports (memory
        // exhausted): the one error stop of the run.
        end = RunEnd{exit_error_stop, std::current_exception()};
        console.show_message(error_stop_message);
    }
    console.finish();
    return end;
}

int run_program(int argc, const char* const* argv) {
    install_interruption_handlers();
    if (!hold_memory_reserve()) {
        std::puts(error_stop_message);
        report_error_stop("out of memory");
        return exit_error_stop;
    }
    std::set_terminate(end_in_error_stop);
    if (auto code = answer_help_or_version(argc, argv)) return *code;
    if (asks_for_check(argc, argv)) return run_check(argc, argv);
    // A file-size limit must end in the error stop, not kill the process:
    // with SIGXFSZ ignored the write that hits the limit fails instead.
#ifdef SIGXFSZ  // not on Windows
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const Switches switches = read_switches(argc, argv);
    Console console = open_console(switches.preview);
    const RunEnd end = run_on_console(switches, console);
    // After the preview's last screen, so the screen stays as drawn.
    if (end.failure) {
        if (const std::string reason = error_stop_reason(end.failure); !reason.empty()) report_error_stop(reason);
    }
    if (end.exit_code == exit_no_configuration) report_error_stop(no_configuration_reason);
    return end.exit_code;
}

}  // namespace zedar
