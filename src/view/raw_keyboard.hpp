#pragma once
// The keyboard of the terminal the viewer runs in, one key at a time: no
// echo (a key typed while a menu is drawn would land in the middle of it)
// and no waiting for Enter. The terminal's own settings come back when the
// keyboard goes out of scope, and also when a signal ends the viewer
// (Ctrl-C, a hang-up, kill), its colours reset then too, or stops it
// (Ctrl-Z): a shell is never left without echo. Ctrl-C keeps its meaning.
// The signals are handled where the program's are, in pc/interruptions.hpp;
// one keyboard at a time.
#include <string_view>

#include "pc/interruptions.hpp"

namespace zedar {

class RawKeyboard {
public:
    // input is the terminal's file descriptor; reset_output, when not -1,
    // gets the bytes that reset the terminal's colours if a signal ends the
    // viewer.
    RawKeyboard(int input, int reset_output) : input_(input), active_(take_keyboard(input)) {
        if (active_ && reset_output >= 0) note_terminal_restore(reset_output, colour_reset);
    }
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;
    ~RawKeyboard() {
        if (!active_) return;
        note_terminal_restore(-1, {});
        give_keyboard_back();
    }

    // False when the terminal could not be set (the caller then waits for nothing).
    bool active() const { return active_; }

    // Waits for a key: true to go on, false for q (or Q), or when the
    // terminal has gone away.
    bool wait_for_key();

private:
    static constexpr std::string_view colour_reset = "\x1b[0m\r\n";

    int input_;
    bool active_;
};

}  // namespace zedar
