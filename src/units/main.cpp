// zedar-generator: systemd runs it with its three generator directories
// whenever it loads its units; a sysop runs it to try a board's
// configuration before a reload. Every argument is checked before anything
// is read or written: a wrong one gets the usage on standard error and
// exit status 1, and nothing is made.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "units/generator.hpp"
#include "units/unit_dropins.hpp"

namespace {

// The status systemd shows as "78/CONFIG".
constexpr int configuration_problem = 78;
constexpr int wrong_arguments = 1;

// Where systemd has its generators write the units of a boot, which the
// drop-ins a trial shows name as a reload would.
constexpr const char* normal_generator_directory = "/run/systemd/generator";

constexpr const char* usage =
    "usage: zedar-generator NORMAL-DIR [EARLY-DIR LATE-DIR [CONFIG-DIR]]\n"
    "       zedar-generator --check NAME [CONFIG-DIR]\n"
    "       zedar-generator --check NAME NORMAL-DIR CONFIG-DIR\n"
    "       zedar-generator --help\n";

constexpr const char* help =
    "\n"
    "systemd runs it with its three directories whenever it loads its units: for\n"
    "every NAME.conf in CONFIG-DIR it writes the drop-ins of zedar@NAME.service\n"
    "and zedar@NAME.path into NORMAL-DIR, reading the board as its account; one\n"
    "it can't use gets a service that fails with the reason.\n"
    "CONFIG-DIR is " ZEDAR_INSTANCE_DIR " unless given.\n"
    "\n"
    "--check NAME [CONFIG-DIR]  try NAME.conf before \"systemctl daemon-reload\":\n"
    "        read it and the board as a reload would, write nothing, and show the\n"
    "        drop-ins it would make; exit status 78 and the reason when it can't.\n"
    "--check NAME NORMAL-DIR CONFIG-DIR  what every start of zedar@NAME asks\n"
    "        first: exit status 78 and the reason when the drop-ins in NORMAL-DIR\n"
    "        are no longer the board's.\n"
    "--help  this text.\n";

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

// The arguments after the program's name, or why they can't be taken.
struct Arguments {
    std::vector<std::string> words;
    std::string wrong;
};

// Every word that names a directory must name one that is there: systemd
// makes its own, and a sysop's typing error must not make one.
std::string missing_directory(const std::vector<std::string>& words, std::size_t first) {
    for (std::size_t i = first; i < words.size(); ++i) {
        struct stat status;
        if (stat(words[i].c_str(), &status) != 0) return words[i] + ": " + std::strerror(errno);
        if (!S_ISDIR(status.st_mode)) return words[i] + ": not a directory";
    }
    return {};
}

Arguments read_arguments(int argc, char** argv) {
    Arguments arguments{{argc > 0 ? argv + 1 : argv, argv + argc}, {}};
    const std::vector<std::string>& words = arguments.words;
    const bool checking = !words.empty() && words[0] == "--check";
    const std::size_t first = checking ? 1 : 0;
    // A board's NAME may begin with '-' as its unit's instance may.
    for (std::size_t i = first; i < words.size(); ++i)
        if (words[i].starts_with('-') && !(i == 0 && words[i] == "--help") && !(checking && i == 1))
            return {words, "unknown option " + words[i]};
    if (!words.empty() && words[0] == "--help")
        return {words, words.size() == 1 ? "" : "--help takes no other argument"};
    const std::size_t count = words.size() - first;
    const bool counted = checking ? count >= 1 && count <= 3 : count == 1 || count == 3 || count == 4;
    if (words.empty()) return {words, "no NORMAL-DIR given"};
    if (!counted) return {words, "wrong number of arguments: " + std::to_string(words.size())};
    if (checking && words[1].empty()) return {words, "--check needs the NAME of a board's NAME.conf"};
    arguments.wrong = missing_directory(words, checking ? 2 : 0);
    return arguments;
}

int check_start(const zedar::GeneratorPlaces& places, const std::string& name) {
    const std::string problem = zedar::instance_problem(places, name);
    if (problem.empty()) return 0;
    std::fprintf(stderr, "zedar: %s\n", zedar::plain_text(problem).c_str());
    return configuration_problem;
}

int try_configuration(const zedar::GeneratorPlaces& places, const std::string& name) {
    const zedar::InstanceTrial trial = zedar::try_instance(places, name);
    if (!trial.problem.empty()) {
        std::fprintf(stderr, "zedar-generator: %s\n", zedar::plain_text(trial.problem).c_str());
        return configuration_problem;
    }
    std::fputs(trial.dropins.c_str(), stdout);
    return 0;
}

int run(const std::vector<std::string>& words) {
    const auto places = [](std::string config, std::string units) {
        return zedar::GeneratorPlaces{std::move(config), std::move(units), ZEDAR_PROGRAM_PATH, ZEDAR_GENERATOR_PATH};
    };
    if (words[0] == "--check" && words.size() == 4) return check_start(places(words[3], words[2]), words[1]);
    if (words[0] == "--check")
        return try_configuration(places(words.size() == 3 ? words[2] : ZEDAR_INSTANCE_DIR, normal_generator_directory),
                                 words[1]);
    // A configuration that does not hold already fails its own service,
    // with the reason; the other instances and the boot go on.
    log_lines(zedar::generate_units(places(words.size() == 4 ? words[3] : ZEDAR_INSTANCE_DIR, words[0])));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = read_arguments(argc, argv);
    if (arguments.words.size() == 1 && arguments.words[0] == "--help") {
        std::fputs(usage, stdout);
        std::fputs(help, stdout);
        return 0;
    }
    if (!arguments.wrong.empty()) {
        log_lines({arguments.wrong});
        std::fputs(usage, stderr);
        return wrong_arguments;
    }
    const bool checking = arguments.words[0] == "--check";
    try {
        return run(arguments.words);
    } catch (const std::exception& failure) {
        if (checking) {
            std::fprintf(stderr, "zedar: %s\n", zedar::plain_text(failure.what()).c_str());
            return configuration_problem;
        }
        log_lines({failure.what()});
        return 1;
    }
}
