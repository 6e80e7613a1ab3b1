#include <exception>

#include "pc/reasons.hpp"
#include "view/view_program.hpp"

int main(int argc, char** argv) {
    // The viewer reports bad input itself; this is the last guard, so that
    // nothing unforeseen escapes as a crash.
    try {
        return zedar::run_viewer(argc, argv);
    } catch (const std::exception& failure) {
        zedar::write_reason("zedar-view", failure.what());
    } catch (...) {
        zedar::write_reason("zedar-view", "unexpected failure");
    }
    return 1;
}
