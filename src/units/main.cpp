// zedar-generator NORMAL-DIR [EARLY-DIR LATE-DIR [CONFIG-DIR]]: systemd
// passes the three directories; the fourth, for trying a configuration
// without installing it, defaults to the installed instance directory.
// zedar-generator --check NAME NORMAL-DIR CONFIG-DIR: what a start of
// zedar@NAME asks first; exit status 78 and the reason when the drop-ins in
// NORMAL-DIR are no longer the board's.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "units/generator.hpp"
#include "units/unit_dropins.hpp"

namespace {

// The status systemd shows as "78/CONFIG".
constexpr int configuration_problem = 78;

// systemd keeps nothing a generator writes to standard error (it is
// /dev/null there): what it runs logs to the kernel's log, which the journal
// reads. A container may have none; its boards' starts say the same.
void log_lines(const std::vector<std::string>& lines) {
    const int kernel_log =
        std::getenv("SYSTEMD_SCOPE") ? open("/dev/kmsg", O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY) : -1;
    for (const auto& line : lines) {
        const std::string text = zedar::plain_text(line);
        if (kernel_log < 0) {
            std::fprintf(stderr, "zedar-generator: %s\n", text.c_str());
            continue;
        }
        // <4>: a warning; one write is one record of the log.
        const std::string record = "<4>zedar-generator[" + std::to_string(getpid()) + "]: " + text + "\n";
        if (write(kernel_log, record.data(), record.size()) < 0) break;
    }
    if (kernel_log >= 0) close(kernel_log);
}

int check(const zedar::GeneratorPlaces& places, const std::string& name) {
    const std::string problem = zedar::instance_problem(places, name);
    if (problem.empty()) return 0;
    std::fprintf(stderr, "zedar: %s\n", zedar::plain_text(problem).c_str());
    return configuration_problem;
}

}  // namespace

int main(int argc, char** argv) {
    const bool checking = argc > 1 && std::string_view(argv[1]) == "--check";
    if (checking ? argc != 5 : argc < 2) {
        std::fputs("usage: zedar-generator NORMAL-DIR [EARLY-DIR LATE-DIR [CONFIG-DIR]]\n"
                   "       zedar-generator --check NAME NORMAL-DIR CONFIG-DIR\n",
                   stderr);
        return 1;
    }
    try {
        if (checking) return check({argv[4], argv[3], ZEDAR_PROGRAM_PATH, ZEDAR_GENERATOR_PATH}, argv[2]);
        // A configuration that does not hold already fails its own service,
        // with the reason; the other instances and the boot go on.
        log_lines(zedar::generate_units(
            {argc > 4 ? argv[4] : ZEDAR_INSTANCE_DIR, argv[1], ZEDAR_PROGRAM_PATH, ZEDAR_GENERATOR_PATH}));
        return 0;
    } catch (const std::exception& failure) {
        if (checking) {
            std::fprintf(stderr, "zedar: %s\n", zedar::plain_text(failure.what()).c_str());
            return configuration_problem;
        }
        log_lines({failure.what()});
        return 1;
    }
}
