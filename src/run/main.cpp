#include <cstdio>

#include "run/run.hpp"

int main(int argc, char** argv) {
    // run_program takes the error stop itself; this is the last guard, for a
    // failure before its steps begin (memory exhausted while setting up), so
    // that nothing escapes as a crash.
    try {
        return zedar::run_program(argc, argv);
    } catch (...) {
        std::fputs("Error! Exiting program!\n", stdout);
        zedar::report_error_stop("out of memory");
        return zedar::exit_error_stop;
    }
}
