// A whole run on a BBS tree made from the fuzzer's bytes (see run_tree.hpp),
// in a fresh temporary directory, in this process: the run itself, from the
// banner to the end of its screen, which goes into a file.
//
// Promises checked:
// - the run completes, finds no ZEDAR.CFG, or takes the error stop; nothing
//   else escapes it;
// - without ZEDAR.CFG nothing in the tree is created or changed; with it,
//   nothing outside DISPLAY is, but for an empty record file where MWORK
//   had none;
// - every menu file in DISPLAY is either its old version or exactly the
//   menu that the lists and the colour scheme make (first line, title line of
//   78 characters, cells, "@X07" after every full row but the last, pad
//   cells, "@X0F"); the new ones are the menus written before the stop, in
//   the order of the levels, and nothing else is in DISPLAY (no temporary
//   file, no half-written menu);
// - the error stop strikes while menus are written only where it must: no
//   DISPLAY directory, or a title too long to centre;
// - what the preview sends to the terminal holds no control byte or escape
//   sequence but the renderer's own.
//
// TMPDIR decides where the trees are made; a memory file system (/dev/shm)
// keeps the flushes of the menu files cheap.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/error_stop.hpp"
#include "config/system_config.hpp"
#include "fuzz_support.hpp"
#include "robustness/menu_shape.hpp"
#include "robustness/terminal_bytes.hpp"
#include "run/run.hpp"
#include "run/run_inputs.hpp"
#include "run_tree.hpp"
#include "support/bbs_tree.hpp"
#include "support/text_input.hpp"

namespace zedar::fuzzing {
namespace {

using testing::BbsTree;
using testing::MenuShape;

const std::string old_menu = "OLD MENU\r\n";

// What the run had read when it began its menus (nothing when it stopped
// before), read again by the run's own step: nothing it reads was changed.
struct RunSeen {
    int exit_code = exit_complete;
    std::optional<RunInputs> inputs;
};

std::optional<RunInputs> inputs_of_menus(const Switches& switches) {
    try {
        return read_run_inputs(switches);
    } catch (const ErrorStop&) {
        return std::nullopt;
    }
}

std::string record_file(const std::vector<std::string>& records, std::size_t size, std::uint8_t flags) {
    const char fill = flags & fill_ff ? '\xFF' : '\0';
    std::string bytes;
    for (const std::string& record : records) bytes += whole_record(record, size, fill);
    if (flags & with_partial_record) bytes += std::string(100, fill);
    return bytes;
}

// The levels ZEDAR.CFG names, read the way the run reads them.
std::vector<std::int16_t> configured_levels(const std::string& configuration) {
    try {
        InputTextFile file = testing::text_input(configuration);
        return read_system_config(file).security_levels;
    } catch (const ErrorStop&) {
        return {};
    }
}

struct MenuName {
    std::string file;
    std::int16_t level;
    char kind;  // 'A'reas, 'C'onferences, 'D'oors
};

std::vector<MenuName> menu_names(const std::vector<std::int16_t>& levels, bool doors) {
    std::vector<MenuName> names;
    for (std::int16_t level : levels) {
        std::string number = std::to_string(level) + ".BBS";
        names.push_back({"DIRS" + number, level, 'A'});
        names.push_back({"MSG" + number, level, 'C'});
        if (doors) names.push_back({"DOOR" + number, level, 'D'});
    }
    return names;
}

std::string configuration_file(const BbsTree& tree, const std::string& rest) {
    return "\"" + tree.base_path() + "\"," + rest;
}

// The old menus are there only where there is a DISPLAY to hold them.
bool had_old_menus(const RunTree& input) { return input.flags & with_old_menus && !(input.flags & without_display); }

void build(const BbsTree& tree, const RunTree& input) {
    if (!(input.flags & without_configuration))
        tree.write("ZEDAR.CFG", configuration_file(tree, input.configuration));
    if (input.flags & with_colours) tree.write("ZEDAR.CLR", input.colours);
    if (!(input.flags & without_mwork)) {
        tree.make_directory("MWORK");
        if (!input.areas.empty() || input.flags & with_partial_record)
            tree.write("MWORK/FAREA.DAT", record_file(input.areas, 1280, input.flags));
        if (!input.conferences.empty() || input.flags & with_partial_record)
            tree.write("MWORK/MCONF.DAT", record_file(input.conferences, 256, input.flags));
    }
    if (input.flags & with_doors) tree.write("NWORK/DOORS.MNU", input.doors);
    if (!(input.flags & without_display)) {
        tree.make_directory("DISPLAY");
        if (input.flags & with_old_menus)
            for (const MenuName& name : menu_names(configured_levels(configuration_file(tree, input.configuration)), true))
                tree.write("DISPLAY/" + name.file, old_menu);
    }
}

MenuShape shape_of(const MenuName& name, const RunInputs& run) {
    switch (name.kind) {
        case 'A':
            return testing::area_menu_shape(run.lists.areas, run.lists.area_order, run.scheme, name.level);
        case 'C':
            return testing::conference_menu_shape(run.lists.conferences, run.lists.conference_order, run.scheme,
                                                  name.level);
        default:
            return testing::door_menu_shape(run.lists.doors, run.scheme, name.level);
    }
}

std::vector<std::string> display_files(const BbsTree& tree) {
    std::vector<std::string> files;
    if (!std::filesystem::is_directory(tree.path("DISPLAY"))) return files;
    for (const auto& entry : std::filesystem::directory_iterator(tree.path("DISPLAY")))
        files.push_back(entry.path().filename().string());
    return files;
}

// Menus written before the stop are complete and new, the one being written
// when it struck and all after it are as they were.
void check_menus(const BbsTree& tree, const RunTree& input, const RunSeen& seen, const Switches& switches) {
    const RunInputs& run = *seen.inputs;
    const std::vector<MenuName> names = menu_names(run.config.security_levels, switches.doors);
    std::set<std::string> expected_files;
    for (const MenuName& name : names) expected_files.insert(name.file);
    for (const std::string& file : display_files(tree))
        if (!expected_files.count(file) && tree.read("DISPLAY/" + file) != old_menu)
            broken_promise("stray file " + file);

    std::size_t written = 0;
    std::set<std::string> new_files;
    for (; written < names.size(); ++written) {
        const MenuName& name = names[written];
        if (!tree.exists("DISPLAY/" + name.file)) break;
        std::string fault = testing::menu_fault(tree.read("DISPLAY/" + name.file), shape_of(name, run));
        if (!fault.empty()) {
            if (tree.read("DISPLAY/" + name.file) != old_menu) broken_promise(name.file + ": " + fault);
            break;
        }
        new_files.insert(name.file);
    }
    if (seen.exit_code == exit_complete) {
        if (written != names.size()) broken_promise("complete run without " + names[written].file);
        return;
    }
    if (written == names.size()) broken_promise("error stop after every menu was written");
    const bool title_too_long = shape_of(names[written], run).title_line.empty();
    if (!(input.flags & without_display) && !title_too_long)
        broken_promise("error stop at " + names[written].file + " without a cause");
    for (std::size_t later = written; later < names.size(); ++later) {
        const std::string& file = names[later].file;
        if (new_files.count(file)) continue;
        bool as_before = had_old_menus(input) ? tree.read("DISPLAY/" + file) == old_menu
                                              : !tree.exists("DISPLAY/" + file);
        if (!as_before) broken_promise(file + " was changed after the error stop");
    }
}

void check_untouched_display(const BbsTree& tree, const RunTree& input) {
    for (const std::string& file : display_files(tree)) {
        ZEDAR_FUZZ_EXPECT(had_old_menus(input));
        ZEDAR_FUZZ_EXPECT(tree.read("DISPLAY/" + file) == old_menu);
    }
}

// Every file and directory of the tree outside DISPLAY, with the files' bytes.
std::map<std::string, std::string> outside_display(const BbsTree& tree) {
    std::map<std::string, std::string> content;
    for (const std::string& name : tree.listing()) {
        if (name == "DISPLAY" || name.rfind("DISPLAY/", 0) == 0) continue;
        content[name] = std::filesystem::is_directory(tree.path(name)) ? "(directory)" : tree.read(name);
    }
    return content;
}

// Nothing is changed outside DISPLAY; all the run may add is an empty
// record file where MWORK had none.
void check_outside_display(const std::map<std::string, std::string>& before,
                           const std::map<std::string, std::string>& after) {
    for (const auto& [name, bytes] : before) {
        auto found = after.find(name);
        if (found == after.end() || found->second != bytes) broken_promise(name + " was changed or removed");
    }
    for (const auto& [name, bytes] : after) {
        if (before.count(name)) continue;
        if ((name != "MWORK/FAREA.DAT" && name != "MWORK/MCONF.DAT") || !bytes.empty())
            broken_promise(name + " was created");
    }
}

std::string read_whole(int fd) {
    std::string bytes;
    char buffer[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

void run_once(const RunTree& input) {
    BbsTree tree;
    build(tree, input);
    const std::vector<std::string> before = tree.listing();
    const std::map<std::string, std::string> before_outside = outside_display(tree);

    const std::string argument = input.switches;
    const char* argv[] = {"zedar", argument.c_str(), nullptr};
    const Switches switches = read_switches(2, argv);

    std::FILE* screen_file = std::tmpfile();
    ZEDAR_FUZZ_EXPECT(screen_file != nullptr);
    RunSeen seen;
    {
        Console console(ConsoleSetup{.fd = ::fileno(screen_file), .preview_on = switches.preview});
        auto here = tree.enter();
        const RunEnd end = run_on_console(switches, console);
        // The error stop takes every failure; the ones the run foresees are
        // its own, anything else is a fault that must surface here.
        if (end.failure) {
            try {
                std::rethrow_exception(end.failure);
            } catch (const ErrorStop& stop) {
                // Its reason tells the sysop which file to mend.
                if (stop.file.empty() || stop.cause.empty()) broken_promise("a reason names no file: " + stop.reason());
            }
        }
        seen.exit_code = end.exit_code;
        if (seen.exit_code != exit_no_configuration) seen.inputs = inputs_of_menus(switches);
    }
    std::string shown = read_whole(::fileno(screen_file));
    std::fclose(screen_file);
    if (std::string fault = testing::terminal_fault(shown); !fault.empty()) broken_promise("terminal: " + fault);
    check_outside_display(before_outside, outside_display(tree));

    if (seen.exit_code == exit_no_configuration) {
        ZEDAR_FUZZ_EXPECT(input.flags & without_configuration);
        ZEDAR_FUZZ_EXPECT(tree.listing() == before);
        return;
    }
    ZEDAR_FUZZ_EXPECT(!(input.flags & without_configuration));
    if (!seen.inputs) {
        ZEDAR_FUZZ_EXPECT(seen.exit_code == exit_error_stop);
        check_untouched_display(tree, input);
        return;
    }
    check_menus(tree, input, seen, switches);
}

}  // namespace
}  // namespace zedar::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zedar::fuzzing::run_once(zedar::fuzzing::decode_run_tree(zedar::fuzzing::bytes_of(data, size)));
    return 0;
}
