/*
 * Turns the command line into one of the viewer's three views, or into a help, version or error
 * line, and gives the exit code back. The tests in run_viewer go from the first word outward:
 * help, version and the output options are looked for in that word alone, and only when none
 * matches are the words taken as names for the terminal. Each path ends in a return, so their
 * order decides what a command line means.
 */
#include "view/view_program.hpp"

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/version.hpp"
#include "pc/interruptions.hpp"
#include "view/view_messages.hpp"
#include "view/view_modes.hpp"

namespace zedar {
namespace {

constexpr std::string_view usage_text =
    "Usage: zedar-view [--] FILE|DIRECTORY...  show menu files on the terminal\n"
    "       zedar-view --ans FILE              write a menu as ANSI art\n"
    "       zedar-view --html DIRECTORY        write its menus as one web page\n"
    "       zedar-view --help | --version\n"
    "--ans=FILE and --html=DIRECTORY work as well; both write to standard output.\n"
    "A directory stands for its DIRS*.BBS, MSG*.BBS and DOOR*.BBS files, by level.\n"
    "\n"
    "Keys on the terminal (any key not named here shows the next menu):\n"
    "  Space, n, Down, Page Down   next menu       g, Home   first menu\n"
    "  p, Up, Backspace, Page Up   previous menu   G, End    last menu\n"
    "  d, m, o                     the DIRS, MSG or DOOR menu of the level shown\n"
    "  a level, then Enter         its first menu (20 Enter)\n"
    "  a level, then d, m or o     its DIRS, MSG or DOOR menu (20m: MSG20.BBS)\n"
    "  q                           quit, leaving the menu on the screen\n";

int usage_error(std::string_view problem) {
    ViewMessages messages(false);
    messages.say("", std::string(problem) + " (zedar-view --help shows the usage)");
    return view_exit_usage;
}

// --ans and --html, each followed by its file or directory as the next word
// or joined to it by "=" (--ans=DIRS10.BBS).
struct OutputOption {
    // The bare option even when it was joined to its value, since run_viewer compares it with
    // "--ans" to choose the view.
    std::string option;
    // Not checked here: run_viewer refuses any count but one, and an empty name.
    std::vector<std::string> operands;
};

// Needs at least one word, because front() is read; run_viewer has returned by then if there is
// none.
std::optional<OutputOption> output_option(const std::vector<std::string>& words) {
    for (const std::string option : {"--ans", "--html"}) {
        const std::string& first = words.front();
        if (first == option) {
            return OutputOption{option, {words.begin() + 1, words.end()}};
        }
        // The "=" is part of the test, so "--answer" is not taken for --ans and ends as an unknown
        // option. For "--ans=DIRS10.BBS" the name starts at 5 + 1 = 6; "--ans=" gives an empty
        // operand.
        if (first.starts_with(option + "=")) {
            OutputOption joined{option, {first.substr(option.size() + 1)}};
            // Further words are kept so that "--ans=A B" counts two operands and is refused,
            // instead of B being dropped unseen.
            joined.operands.insert(joined.operands.end(), words.begin() + 1, words.end());
            return joined;
        }
    }
    return std::nullopt;
}

// A lone "-" is no option and goes on as a name.
bool is_option(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

int answer(std::string_view text) {
    if (write_standard_output(text)) {
        return view_exit_shown;
    }
    ViewMessages messages(false);
    messages.say("", output_problem());
    return view_exit_bad_input;
}

}  // namespace

int run_viewer(int argc, const char* const* argv) {
    install_interruption_handlers();
    // A reader that goes away (zedar-view --html DIR | head) makes the write
    // fail, which the viewer reports, instead of killing it unannounced.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // Skips the program's name; with argc 0 the range is empty instead of starting past its end.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (words.empty()) {
        return usage_error("no menu file given");
    }
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") {
        return answer(usage_text);
    }
    if (first == "--version") {
        return answer("zedar-view (" + std::string(program_version()) + ")\n");
    }
    if (const auto output = output_option(words)) {
        // An operand is not tested for a leading dash: "--ans --html" asks for a file named
        // "--html".
        if (output->operands.size() != 1 || output->operands.front().empty()) {
            return usage_error(output->option + " takes exactly one " +
                               (output->option == "--ans" ? "file" : "directory"));
        }
        ViewMessages messages(false);
        const std::string& name = output->operands.front();
        return output->option == "--ans" ? view_as_ansi_art(name, messages) : view_as_html_page(name, messages);
    }
    std::vector<std::string> names;
    const bool all_names = first == "--";
    // After a leading "--" words that begin with a dash are names, so "-- -x" shows the file "-x".
    // A "--" further on is refused as an unknown option.
    for (std::size_t i = all_names ? 1 : 0; i < words.size(); ++i) {
        if (!all_names && is_option(words[i])) {
            return usage_error("unknown option " + words[i]);
        }
        names.push_back(words[i]);
    }
    // Reached only by "--" with nothing after it.
    if (names.empty()) {
        return usage_error("no menu file given");
    }
    return view_on_terminal(names);
}

}  // namespace zedar
