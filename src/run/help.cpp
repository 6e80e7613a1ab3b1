/*
 * Decides whether the command line is a help or version request and, if so, prints the answer as
 * the program's only output. The joined arguments are classified first, then the matching text
 * goes through one printing routine whose result becomes the exit code. An empty result tells
 * run_program to go on to the check or the run, so this has to be asked before either begins.
 */
#include "run/help.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/version.hpp"
#include "run/run.hpp"
#include "run/switches.hpp"

namespace zedar {
namespace {

// Short enough to read whole on one 80 by 25 screen; after the version.
constexpr std::string_view usage_after_version =
    " - coloured BBS menu files, one set per security level\n"
    "\n"
    "Usage: zedar [/P] [/SF | /SFR] [/SM | /SMN] [/D]\n"
    "       zedar --check [switches]   what that run would do; writes nothing\n"
    "       zedar --help | -h | /? | --version\n"
    "Switches, any order and case; any text holding one counts (/data holds /D):\n"
    "  /P    show every menu on the screen in colour while it is written\n"
    "  /SF   list the file areas sorted by name\n"
    "  /SFR  list the file areas sorted by order number, then name\n"
    "  /SM   list the conferences sorted by name\n"
    "  /SMN  list the conferences sorted by network tag, then name\n"
    "  /D    also write a door menu for every level\n"
    "Files read (first two in the current directory, the rest under the BBS root):\n"
    "  ZEDAR.CFG                 BBS root, BBS name, security levels (required)\n"
    "  ZEDAR.CLR                 menu titles and colours (optional)\n"
    "  MWORK\\FAREA.DAT           file areas (created empty when missing)\n"
    "  MWORK\\MCONF.DAT           conferences (created empty when missing)\n"
    "  NWORK\\DOORS.MNU           doors, only with /D\n"
    "Files written under the BBS root, for every level, each replaced whole:\n"
    "  DISPLAY\\DIRS<level>.BBS   file-area menu\n"
    "  DISPLAY\\MSG<level>.BBS    conference menu\n"
    "  DISPLAY\\DOOR<level>.BBS   door menu, only with /D\n"
    "Exit codes: 0 done, 1 error stop (\"Error! Exiting program!\", and \"zedar: FILE:\n"
    "CAUSE\" on standard error), 2 no ZEDAR.CFG here, 3 --check warned. See zedar(1).\n";

}  // namespace

// Compares the raw joined text, not the capitals that read_switches works on, so "-H" is no
// question.
CommandLineQuestion command_line_question(int argc, const char* const* argv) {
    const Text line = joined_arguments(argc, argv);
    if (line == "--help" || line == "-h" || line == "/?") return CommandLineQuestion::help;
    if (line == "--version") return CommandLineQuestion::version;
    return CommandLineQuestion::none;
}

int print_answer(std::string_view answer) {
    // Cleared so that a value left by an earlier call is not reported as the cause.
    errno = 0;
    bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
    // Standard output may be buffered, so a full disk can show only at the flush. The flush stands
    // first in the condition so that it runs even after a short write.
    written = std::fflush(stdout) == 0 && written;
    if (written) return exit_complete;
    report_error_stop(std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "not written"));
    return exit_error_stop;
}

std::string_view usage_text() {
    // Static because the caller gets only a view: the string is built on the first call and
    // outlives every use.
    static const std::string usage = std::string(program_version()) + std::string(usage_after_version);
    return usage;
}

std::optional<int> answer_help_or_version(int argc, const char* const* argv) {
    switch (command_line_question(argc, argv)) {
        case CommandLineQuestion::help:
            return print_answer(usage_text());
        case CommandLineQuestion::version:
            // The temporary string lives until print_answer returns, so the view of it stays
            // valid.
            return print_answer(std::string(program_version()) + "\n");
        case CommandLineQuestion::none:
            break;
    }
    return std::nullopt;
}

}  // namespace zedar
