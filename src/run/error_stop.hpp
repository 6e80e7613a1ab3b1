#pragma once
// The run's one error stop. Any failing step throws ErrorStop; main catches it,
// shows "Error! Exiting program!" and exits with code 1. Open files are closed
// by their owners' destructors on the way out.
#include <exception>

namespace zedar {

struct ErrorStop : std::exception {
    const char* what() const noexcept override { return "Error! Exiting program!"; }
};

[[noreturn]] inline void error_stop() { throw ErrorStop{}; }

}  // namespace zedar
