#include "config/system_config.hpp"

#include "text/text_files.hpp"

namespace zedar {

std::optional<SystemConfig> read_system_config() {
    // Opened by the name the search found: on a host that tells letter case
    // apart, a directory called ZEDAR.CFG may stand beside a zedar.cfg.
    return read_found_text_file("ZEDAR.CFG", [](InputTextFile& file) { return read_system_config(file); });
}

SystemConfig read_system_config(InputTextFile& file) {
    SystemConfig config;
    config.base_path = read_field(file, "the BBS root directory");
    config.system_name = read_field(file, "the BBS name");
    if (config.base_path.empty() || config.base_path.back() != '\\') append_text(config.base_path, "\\");
    while (!at_end(file) && config.security_levels.size() < max_security_levels) {
        const int number = static_cast<int>(config.security_levels.size()) + 1;
        config.security_levels.push_back(read_field_integer(file, {"security level ", number}));
    }
    return config;
}

}  // namespace zedar
