/*
 * Turns instance configurations into systemd drop-ins, and writes, shows or compares them.
 * instance_units does the shared work: it builds the texts in memory, writes no unit file, and
 * turns an error stop into a problem text. generate_units stores its result, try_instance joins it
 * for display, and instance_problem compares it byte for byte with the files on disk. That
 * comparison holds only while the same configuration, board and places give exactly the same text.
 */
#include "units/generator.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "base/error_stop.hpp"
#include "host/descriptors.hpp"
#include "units/board_as_account.hpp"
#include "units/root_only_file.hpp"
#include "units/unit_dropins.hpp"

namespace zedar {
namespace {

constexpr std::string_view config_suffix = ".conf";
constexpr std::size_t longest_config = 64 * 1024;
constexpr std::size_t longest_unit_name = 255;
constexpr std::string_view mend_then_reload = "; mend it, then: systemctl daemon-reload";

// The bytes of an instance name that need no escaping in a unit name.
bool plain_instance_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Stricter than the byte test alone: an empty name and one with a leading '.' are refused too, in
// line with config_names, which passes over hidden files.
bool plain_instance(std::string_view name) {
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), plain_instance_byte);
}

// The instance systemctl makes of the file's name as a sysop types it:
// "systemctl start 'zedar@bad name'" starts zedar@bad\x20name.
std::string escaped_instance(std::string_view name) {
    std::string escaped;
    for (char c : name) {
        // A ':' needs no escape, yet it is not plain: such a file gets its failing service under
        // the name as typed.
        if (plain_instance_byte(c) || c == ':') {
            escaped += c;
        } else {
            // Room for the backslash, 'x', two digits and the closing null. Without the cast a
            // byte such as 0xE9 could be widened as a negative number and come out as \xff.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
            escaped += code;
        }
    }
    return escaped;
}

// Every NAME of a NAME.conf; hidden files are no instances.
std::vector<std::string> config_names(const std::string& config_directory) {
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(config_directory, failed)) {
        const std::string file = entry.path().filename().string();
        // A file called just ".conf" counts as hidden, so no empty name is ever listed.
        if (file.ends_with(config_suffix) && !file.starts_with('.'))
            names.push_back(file.substr(0, file.size() - config_suffix.size()));
    }
    // Directory order is unspecified; sorting makes the work and the reported problems come in a
    // steady order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string config_file(const GeneratorPlaces& places, const std::string& name) {
    return places.config_directory + "/" + name + std::string(config_suffix);
}

std::string read_config(const std::string& file) {
    const posix::FileDescriptor config = open_root_only_file(file);
    std::string text;
    char block[4096];
    // Reading goes on while the text is at most 65536 bytes, so a file of exactly that size gets
    // one more read, sees the end and is taken. One byte more ends the loop and is refused, and a
    // file without end costs at most one block beyond the limit.
    while (text.size() <= longest_config) {
        const std::ptrdiff_t got = read_some(config.get(), block, sizeof block);
        if (got < 0) error_stop(file, std::string("can't be read: ") + std::strerror(errno));
        if (got == 0) return text;
        text.append(block, static_cast<std::size_t>(got));
    }
    error_stop(file, "is longer than 64 KiB");
}

// What the generator makes of one configuration: the drop-ins and, for a
// configuration it cannot use, the reason.
struct InstanceUnits {
    std::vector<std::pair<std::filesystem::path, std::string>> dropins;
    std::string problem;
};

// Both the name as given and its escaped form are needed: the first finds the configuration file,
// the second names the service that shows the reason when the name itself is refused.
InstanceUnits instance_units(const GeneratorPlaces& places, const std::string& name) {
    const std::string file = config_file(places, name);
    const std::string instance = plain_instance(name) ? name : escaped_instance(name);
    const std::string service_name = "zedar@" + instance + ".service";
    // The escaped name is what counts, so a blank takes four bytes; "zedar@" and ".service" use 14
    // of the 255. With no unit name to hang a drop-in on, the reason goes back in problem alone.
    if (service_name.size() > longest_unit_name)
        return {{}, file + ": too long a name for a unit" + std::string(mend_then_reload)};
    const std::filesystem::path units(places.unit_directory);
    const auto service = units / (service_name + ".d") / "50-instance.conf";
    try {
        // This comes before read_config, so a name with a '/' in it is never opened as a path.
        // Past this point instance and name are the same.
        if (!plain_instance(name))
            error_stop(file, "a unit can't carry this name plainly: name the file with letters, digits, '_', "
                             "'-' and '.' only");
        const InstanceConfig config = parse_instance_config(read_config(file), file);
        const BoardPaths board = find_board_paths_as_account(config);
        // The order is that of the command line: --check NAME NORMAL-DIR CONFIG-DIR. These words
        // go into the service's text, so a later comparison must use the same two directories or
        // it will find a difference.
        const std::vector<std::string> check{places.generator, "--check", name, places.unit_directory,
                                             places.config_directory};
        return {{{service, service_dropin(config, board, places.program, check, file)},
                 {units / ("zedar@" + name + ".path.d") / "50-lists.conf", path_dropin(board, file)}},
                {}};
    } catch (const ErrorStop& stop) {
        // The units keep what the generator found until systemd loads them
        // again, so the mend needs a reload too.
        std::string problem = stop.reason() + std::string(mend_then_reload);
        // Braces evaluate from left to right, so the drop-in has used problem before it is moved
        // away. No .path drop-in is made here.
        return {{{service, problem_dropin("zedar: " + problem, file)}}, std::move(problem)};
    }
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered bytes may fail only when they are flushed, so the stream is closed before it is
    // tested; the one test then covers opening, writing and closing.
    out.close();
    if (!out) error_stop(file.string(), "can't be written");
}

// A file that can't be opened gives an empty text, which instance_problem treats like an empty
// drop-in.
std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first line of the drop-in as it would be now that the one systemd
// loaded lacks: what changed, in the terms of "systemctl cat".
std::string first_new_line(const std::string& loaded, const std::string& now) {
    std::istringstream lines(now);
    std::string line;
    // The newlines on both sides make it a match of whole lines: "User=bbs" is not found in
    // "User=bbs2".
    while (std::getline(lines, line))
        if (("\n" + loaded).find("\n" + line + "\n") == std::string::npos) return line;
    // Reached when lines have only gone or moved; the caller then names no line.
    return {};
}

}  // namespace

std::vector<std::string> generate_units(const GeneratorPlaces& places) {
    std::vector<std::string> problems;
    for (const auto& name : config_names(places.config_directory)) {
        InstanceUnits units = instance_units(places, name);
        // This runs outside the try of instance_units: a failed write leaves the loop and ends the
        // whole run, where an unusable configuration costs only its own instance.
        for (const auto& [file, text] : units.dropins) write_file(file, text);
        if (!units.problem.empty()) problems.push_back(std::move(units.problem));
    }
    return problems;
}

InstanceTrial try_instance(const GeneratorPlaces& places, const std::string& name) {
    const InstanceUnits units = instance_units(places, name);
    if (!units.problem.empty()) return {{}, units.problem};
    InstanceTrial trial;
    for (const auto& [file, text] : units.dropins) trial.dropins += "# " + file.string() + "\n" + text + "\n";
    return trial;
}

std::string instance_problem(const GeneratorPlaces& places, const std::string& name) {
    const InstanceUnits now = instance_units(places, name);
    if (!now.problem.empty()) return now.problem;
    for (const auto& [file, text] : now.dropins) {
        const std::string loaded = file_text(file);
        if (loaded == text) continue;
        // With nothing loaded every line would be new, so none is singled out.
        const std::string changed = loaded.empty() ? "" : first_new_line(loaded, text);
        return config_file(places, name) + ": the board or this file changed since systemd loaded the units" +
               (changed.empty() ? "" : " (now " + plain_text(changed) + ")") + "; run: systemctl daemon-reload";
    }
    return {};
}

}  // namespace zedar
