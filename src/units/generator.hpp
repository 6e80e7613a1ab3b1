#pragma once
// zedar-generator: systemd runs it whenever it loads its units (at boot and
// on "systemctl daemon-reload"). For every instance configuration NAME.conf
// it writes the drop-ins of zedar@NAME.service and zedar@NAME.path; a
// configuration it cannot use gets a service that fails with the reason.
// Every start of a board's service asks it again first (instance_problem),
// so that a board changed since then is reported before the run, not by
// the run's sandbox.
#include <string>
#include <vector>

namespace zedar {

struct GeneratorPlaces {
    std::string config_directory;  // /etc/zedar: NAME.conf, one an instance
    std::string unit_directory;    // systemd's "normal" generator directory
    std::string program;           // the installed zedar
    std::string generator;         // the installed zedar-generator, which a start asks first
};

// Writes every instance's drop-ins. Returns the reason for every
// configuration it could not use, one line each, for the system's log.
std::vector<std::string> generate_units(const GeneratorPlaces& places);

// What a reload would make of instance name, written nowhere: its drop-ins
// as "systemctl cat" shows each (a "# path" line, then the text), or the
// reason it can't use the configuration. The way to try a configuration
// before a reload.
struct InstanceTrial {
    std::string dropins;
    std::string problem;
};
InstanceTrial try_instance(const GeneratorPlaces& places, const std::string& name);

// Empty when the drop-ins of instance name in places.unit_directory are
// those the configuration and the board give now; else why the start must
// not go on, and what mends it.
std::string instance_problem(const GeneratorPlaces& places, const std::string& name);

}  // namespace zedar
