#include "units/generator.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/error_stop.hpp"
#include "units/board_as_account.hpp"
#include "units/unit_dropins.hpp"

namespace zedar {
namespace {

constexpr std::string_view config_suffix = ".conf";
constexpr std::size_t longest_config = 64 * 1024;

// Instance names that need no escaping in a unit name.
bool instance_name(std::string_view name) {
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::vector<std::string> instance_names(const std::string& config_directory) {
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(config_directory, failed)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(config_suffix)) continue;
        const std::string name = file.substr(0, file.size() - config_suffix.size());
        if (instance_name(name)) {
            names.push_back(name);
        } else {
            std::fprintf(stderr, "zedar-generator: %s/%s: not an instance name a unit can carry; skipped\n",
                         config_directory.c_str(), file.c_str());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The configuration decides what root's service manager runs, so only its
// owner (root, or whoever runs the generator) may be able to change it.
std::string read_config(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    struct stat about {};
    if (!in || stat(file.c_str(), &about) != 0) error_stop(file, "can't be read");
    if (!S_ISREG(about.st_mode)) error_stop(file, "is no ordinary file");
    if (about.st_uid != 0 && about.st_uid != geteuid()) error_stop(file, "is not root's: chown root");
    if ((about.st_mode & (S_IWGRP | S_IWOTH)) != 0) error_stop(file, "others than root may change it: chmod go-w");
    std::string text(longest_config + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > longest_config) error_stop(file, "is longer than 64 KiB");
    return text;
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) error_stop(file.string(), "can't be written");
}

void generate_instance(const GeneratorPlaces& places, const std::string& name) {
    const std::string config_file = places.config_directory + "/" + name + std::string(config_suffix);
    const std::filesystem::path units(places.unit_directory);
    const auto service = units / ("zedar@" + name + ".service.d") / "50-instance.conf";
    try {
        const InstanceConfig instance = parse_instance_config(read_config(config_file), config_file);
        const BoardPaths board = find_board_paths_as_account(instance);
        write_file(service, service_dropin(instance, board, places.program, config_file));
        write_file(units / ("zedar@" + name + ".path.d") / "50-lists.conf", path_dropin(board, config_file));
    } catch (const ErrorStop& stop) {
        // Said when the service starts, in its journal: the example main.conf
        // of a fresh install is no reason to speak up at every boot.
        // The units keep what the generator found until systemd loads them
        // again, so the mend needs a reload too.
        write_file(service, problem_dropin("zedar: " + stop.reason() + "; mend it, then: systemctl daemon-reload",
                                           config_file));
        throw;
    }
}

}  // namespace

int generate_units(const GeneratorPlaces& places) {
    int failed = 0;
    for (const auto& name : instance_names(places.config_directory)) {
        try {
            generate_instance(places, name);
        } catch (const ErrorStop&) {
            ++failed;
        }
    }
    return failed;
}

}  // namespace zedar
