#include "config/system_config.hpp"

#include "text/text_files.hpp"

namespace zedar {

std::optional<SystemConfig> read_system_config() {
    // Opened by the name the search found: on a host that tells letter case
    // apart, a directory called ZEDAR.CFG may stand beside a zedar.cfg.
    Text name = find_file("ZEDAR.CFG");
    if (name.empty()) return std::nullopt;
    InputTextFile file = open_text_input(name);
    SystemConfig config = read_system_config(file);
    close_text_file(file);
    return config;
}

SystemConfig read_system_config(InputTextFile& file) {
    SystemConfig config;
    config.base_path = read_field(file);
    config.system_name = read_field(file);
    if (config.base_path.empty() || config.base_path.back() != '\\') append_text(config.base_path, "\\");
    while (!at_end(file) && config.security_levels.size() < max_security_levels)
        config.security_levels.push_back(read_field_integer(file));
    return config;
}

}  // namespace zedar
