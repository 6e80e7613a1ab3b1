#pragma once
// The run's one error stop. Any failing step throws ErrorStop; main catches it,
// shows "Error! Exiting program!" on standard output, writes "zedar: " and the
// reason on standard error, and exits with code 1. Open files are closed by
// their owners' destructors on the way out.
//
// This is the bottom layer: every subsystem may take the error stop, so it
// depends on nothing of the program.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace zedar {

struct ErrorStop : std::exception {
    ErrorStop(std::string file_name, std::string what_failed, std::string searched_path = {})
        : file(std::move(file_name)),
          cause(std::move(what_failed)),
          searched(std::move(searched_path)),
          text(reason_text(file, cause, searched)) {}

    // The DOS file concerned as the sysop names it (ZEDAR.CFG,
    // MWORK\FAREA.DAT, DISPLAY\DIRS10.BBS); empty while no step has named one.
    std::string file;
    // What went wrong, in the sysop's terms.
    std::string cause;
    // The host path the step was looking at, where the DOS name does not
    // already say it (C:\BBS\ stands for /BBS); empty otherwise. The sysop
    // thinks in DOS names, so it comes last.
    std::string searched;

    // The reason shown after "zedar: ": the file, the cause, then where on
    // the host it was searched.
    const std::string& reason() const noexcept { return text; }
    const char* what() const noexcept override { return text.c_str(); }

private:
    static std::string reason_text(const std::string& file, const std::string& cause, const std::string& searched) {
        std::string text = file.empty() ? cause : file + ": " + cause;
        if (!searched.empty()) text += " (searched " + searched + ")";
        return text;
    }
    std::string text;
};

[[noreturn]] inline void error_stop(std::string cause) { throw ErrorStop({}, std::move(cause)); }
[[noreturn]] inline void error_stop(std::string_view file, std::string cause) {
    throw ErrorStop(std::string(file), std::move(cause));
}
[[noreturn]] inline void error_stop(std::string_view file, std::string cause, std::string searched) {
    throw ErrorStop(std::string(file), std::move(cause), std::move(searched));
}

// Runs a step that works on one file: an error stop inside it that names no
// file yet is given this one, so a text rule broken deep in a reader is
// reported against the file it was reading.
template <class Step>
decltype(auto) naming_file(std::string_view file, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (ErrorStop& stop) {
        if (!stop.file.empty()) throw;
        throw ErrorStop(std::string(file), std::move(stop.cause), std::move(stop.searched));
    }
}

// Runs a step on one part of a file: an error stop inside it that names no
// file yet gets the part in front of its cause ("record 3: no NUL ends the
// name"), and the step around it that names the file adds the file. part
// gives the part's name, asked only when the stop comes.
template <class Part, class Step>
decltype(auto) naming_part(Part&& part, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (ErrorStop& stop) {
        if (!stop.file.empty()) throw;
        throw ErrorStop({}, std::forward<Part>(part)() + ": " + stop.cause);
    }
}

}  // namespace zedar
