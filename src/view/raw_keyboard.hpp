#pragma once
// The keyboard of the terminal the viewer runs in, one key at a time: no
// echo (a key typed while a menu is drawn would land in the middle of it)
// and no waiting for Enter. The terminal's own settings come back when the
// keyboard goes out of scope, and also when a signal ends the program
// (Ctrl-C, a hang-up, kill) or stops it (Ctrl-Z): a shell is never left
// without echo. Ctrl-C keeps its meaning.
//
// One keyboard at a time: the signal handlers keep its settings in statics.
namespace zedar {

class RawKeyboard {
public:
    // input is the terminal's file descriptor; reset_output, when not -1,
    // gets the sequence that resets the terminal's colours when a signal
    // ends the program in the middle of a menu.
    RawKeyboard(int input, int reset_output);
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;
    ~RawKeyboard();

    // False when the terminal could not be set (the caller then waits for nothing).
    bool active() const { return active_; }

    // Waits for a key: true to go on, false for q (or Q), or when the
    // terminal has gone away.
    bool wait_for_key();

private:
    void release();

    int input_;
    bool active_ = false;
};

}  // namespace zedar
