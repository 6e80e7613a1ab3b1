/*
 * Carries out the --check command: it reads the inputs a run would read, has write_menus put the
 * menus into a ComparingDirectory, and reports how each compares with what is there. Findings
 * gathers warnings along the way, first from reading the inputs and then from texts and titles
 * that do not fit. The report is built as one string and printed at the end, after the menus are
 * done, because it takes its lines from the directory's list of compared menus. The exit code
 * tells apart a look without warnings, one with warnings, a missing configuration and an error
 * stop.
 */
#include "run/check.hpp"

#include <cstring>
#include <exception>
#include <string>

#include "base/error_stop.hpp"
#include "menus/menu_cell.hpp"
#include "menus/menu_frame.hpp"
#include "menus/write_menus.hpp"
#include "run/comparing_directory.hpp"
#include "run/help.hpp"
#include "run/run.hpp"
#include "run/run_inputs.hpp"

namespace zedar {
namespace {

// How many entries a level may use, and how many it sees as "---".
struct Usable {
    std::size_t usable = 0;
    std::size_t closed = 0;
};

// The caller passes a function that picks the level out of an entry, so one count serves areas,
// conferences and doors. An entry of exactly the caller's level is usable: at level 20, entries of
// 10, 20 and 30 give 2 usable and 1 closed.
template <class List, class Level>
Usable count_usable(const List& entries, std::int16_t level, Level entry_level) {
    Usable counts;
    for (const auto& entry : entries) ++(entry_level(entry) <= level ? counts.usable : counts.closed);
    return counts;
}

std::string counted(std::string_view kind, Usable counts) {
    return std::string(kind) + " " + std::to_string(counts.usable) + " usable, " + std::to_string(counts.closed) +
           " ---";
}

std::string level_line(const HostLists& lists, std::int16_t level, bool doors) {
    std::string line = "level " + std::to_string(level) + ": ";
    line += counted("file areas", count_usable(lists.areas, level, [](const auto& a) { return a.access_level; }));
    line += "; " +
            counted("conferences", count_usable(lists.conferences, level, [](const auto& c) { return c.read_level; }));
    if (doors)
        line += "; " + counted("doors", count_usable(lists.doors, level, [](const auto& d) { return d.door_level; }));
    return line + "\n";
}

const char* change_text(MenuChange change) {
    switch (change) {
        case MenuChange::created: return "created";
        case MenuChange::changed: return "changed";
        case MenuChange::same: return "left the same";
    }
    // Reached only by a value without a case above; a new kind of change needs its own case, or
    // its report line ends after the colon.
    return "";
}

// A text the menus cut to the room its field leaves after the lead.
void note_cut(std::string_view text, std::size_t width, const std::string& file, const std::string& place,
              std::string_view what, Findings& findings) {
    // The length is taken from what fit_field gives back, with one blank as the lead, rather than
    // worked out again here.
    const std::size_t shown = fit_field(" ", text, width).text.size();
    if (shown < text.size())
        findings.note(file, place,
                      std::string(what) + " has " + std::to_string(text.size()) +
                          " characters; the menus show its first " + std::to_string(shown));
}

// A title whose line's ends cover some of it. A title the CLR file did not
// give is long because of the BBS name.
void note_covered_title(const Text& title, const Text& default_title, int clr_line, std::string_view what,
                        Findings& findings) {
    const std::size_t covered = TitleLine::covered_characters(title);
    if (covered == 0) return;
    const bool from_clr = title != default_title;
    findings.note(from_clr ? "ZEDAR.CLR" : "ZEDAR.CFG", "line " + std::to_string(from_clr ? clr_line : 2),
                  std::string(what) + " (with the BBS name) has " + std::to_string(title.size()) +
                      " characters; the level's code and \"By QM\" cover " + std::to_string(covered) + " of them");
}

void note_cut_texts(const RunInputs& inputs, bool doors, Findings& findings) {
    const HostLists& lists = inputs.lists;
    // The list names are built from the same base path as the run's, so a warning names the file
    // to edit. Records and doors are counted from 1 in the warnings, from 0 in the vectors.
    const std::string areas = file_area_list_name(inputs.config.base_path);
    for (std::size_t p = 0; p < lists.areas.size(); ++p)
        note_cut(lists.areas[p].name, area_menu.name_width, areas, "record " + std::to_string(p + 1), "the name",
                 findings);
    const std::string conferences = conference_list_name(inputs.config.base_path);
    for (std::size_t p = 0; p < lists.conferences.size(); ++p) {
        const std::string place = "record " + std::to_string(p + 1);
        note_cut(lists.conferences[p].name, conference_menu.name_width, conferences, place, "the name", findings);
        note_cut(lists.conferences[p].network_tag, conference_tag_width, conferences, place, "the network tag",
                 findings);
    }
    const std::string door_list = door_list_name(inputs.config.base_path);
    for (std::size_t p = 0; p < lists.doors.size(); ++p)
        note_cut(lists.doors[p].name, door_menu.name_width, door_list, "door " + std::to_string(p + 1), "the name",
                 findings);
    // The defaults are built with the configured BBS name, since note_covered_title compares whole
    // titles and the name is part of them.
    const ColourScheme defaults = default_colour_scheme(inputs.config.system_name);
    const ColourScheme& scheme = inputs.scheme;
    note_covered_title(scheme.area_menu_title, defaults.area_menu_title, 1, "the file-area menu's title", findings);
    note_covered_title(scheme.conf_menu_title, defaults.conf_menu_title, 2, "the conference menu's title", findings);
    if (doors)
        note_covered_title(scheme.door_menu_title, defaults.door_menu_title, 3, "the door menu's title", findings);
}

std::string warning_lines(const Findings& findings) {
    std::string lines;
    for (const Finding& finding : findings.all()) {
        lines += "warning: " + finding.file + ": ";
        // Some findings concern a whole file and have no place; the line then goes straight from
        // the file to the text.
        if (!finding.place.empty()) lines += finding.place + ": ";
        lines += finding.what + "\n";
    }
    return lines;
}

// The report: every level's lists and menus, in the order the run writes them.
std::string report(const RunInputs& inputs, const ComparingDirectory& display, bool doors) {
    std::string text;
    const std::vector<ComparedMenu>& menus = display.compared();
    // The compared menus are one flat list, so this must match the number of menus write_menus
    // makes for a level, and in the same level order. With doors, the second level (k = 1) owns
    // entries 3, 4 and 5.
    const std::size_t per_level = doors ? 3 : 2;
    for (std::size_t k = 0; k < inputs.config.security_levels.size(); ++k) {
        text += level_line(inputs.lists, inputs.config.security_levels[k], doors);
        // The second bound ends the loop early when the list holds fewer menus than the levels
        // call for.
        for (std::size_t m = k * per_level; m < (k + 1) * per_level && m < menus.size(); ++m)
            text += "  " + menus[m].dos_name + ": " + change_text(menus[m].change) + "\n";
    }
    return text;
}

}  // namespace

// Only the first argument counts, so --check after another switch is not seen here. The count is
// tested before argv[1] is read.
bool asks_for_check(int argc, const char* const* argv) { return argc >= 2 && std::strcmp(argv[1], "--check") == 0; }

int run_check(int argc, const char* const* argv) {
    // Moving on by one puts --check where the program name would be, so the switches after it are
    // read as on a plain run.
    const Switches switches = read_switches(argc - 1, argv + 1);
    // Declared outside the try so that the warnings found before a stop can still be printed in
    // the catch.
    Findings findings;
    std::string text;
    try {
        std::optional<RunInputs> inputs = read_run_inputs(switches, &findings);
        if (!inputs) {
            // As the run says it: on standard output, and on standard error.
            const int printed = print_answer(std::string(no_configuration_message) + "\n");
            report_error_stop(no_configuration_reason);
            // A failure to print outranks the missing configuration in the exit code.
            return printed == exit_complete ? exit_no_configuration : printed;
        }
        ComparingDirectory display(display_directory(inputs->config.base_path));
        telling_marks(*inputs, [&] {
            write_menus(inputs->config, inputs->scheme, inputs->lists, switches.doors, nullptr, display);
        });
        note_cut_texts(*inputs, switches.doors, findings);
        // This has to follow write_menus, which fills the list of compared menus. Nothing has been
        // printed yet, so if a step up to here stops, the half-made report is dropped and only the
        // warnings and the stop are told.
        text = report(*inputs, display, switches.doors);
    } catch (...) {
        // What the look read up to the stop, then the stop as the run gives it.
        print_answer(warning_lines(findings) + "a run would take the error stop: " + error_stop_message + "\n");
        // Exceptions of every type end here, and the reason is taken from the one being handled.
        report_error_stop(error_stop_reason(std::current_exception()));
        return exit_error_stop;
    }
    // The look's whole report goes out at once, or it is no look.
    if (const int printed = print_answer(text + warning_lines(findings)); printed != exit_complete) return printed;
    // Only warnings change the code: menus that would be created or changed still give
    // exit_complete.
    return findings.all().empty() ? exit_complete : exit_warnings;
}

}  // namespace zedar
