#include <cstdio>
#include <exception>

#include "view/view_program.hpp"

int main(int argc, char** argv) {
    // The viewer reports bad input itself; this is the last guard, so that
    // nothing unforeseen escapes as a crash.
    try {
        return zedar::run_viewer(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zedar-view: %s\n", failure.what());
    } catch (...) {
        std::fputs("zedar-view: unexpected failure\n", stderr);
    }
    return 1;
}
