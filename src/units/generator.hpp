#pragma once
// zedar-generator: systemd runs it whenever it loads its units (at boot and
// on "systemctl daemon-reload"). For every instance configuration NAME.conf
// it writes the drop-ins of zedar@NAME.service and zedar@NAME.path; a
// configuration that does not hold gets a service that fails with the reason.
#include <string>
#include <string_view>

namespace zedar {

struct GeneratorPlaces {
    std::string config_directory;  // /etc/zedar: NAME.conf, one an instance
    std::string unit_directory;    // systemd's "normal" generator directory
    std::string program;           // the installed zedar
};

// Writes every instance's drop-ins. Returns the number of configurations
// that do not hold.
int generate_units(const GeneratorPlaces& places);

}  // namespace zedar
