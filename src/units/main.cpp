// zedar-generator NORMAL-DIR [EARLY-DIR LATE-DIR [CONFIG-DIR]]: systemd
// passes the three directories; the fourth, for trying a configuration
// without installing it, defaults to the installed instance directory.
#include <cstdio>
#include <exception>

#include "units/generator.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: zedar-generator NORMAL-DIR [EARLY-DIR LATE-DIR [CONFIG-DIR]]\n", stderr);
        return 1;
    }
    try {
        // A configuration that does not hold already fails its own service,
        // with the reason; the other instances and the boot go on.
        zedar::generate_units({argc > 4 ? argv[4] : ZEDAR_INSTANCE_DIR, argv[1], ZEDAR_PROGRAM_PATH});
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zedar-generator: %s\n", failure.what());
        return 1;
    }
}
