#pragma once
// The keyboard of the terminal the viewer runs in, one key at a time: no
// echo (a key typed while a menu is drawn would land in the middle of it)
// and no waiting for Enter. The terminal's own settings come back when the
// keyboard goes out of scope, and also when a signal ends the viewer
// (Ctrl-C, a hang-up, kill) or stops it (Ctrl-Z): a shell is never left
// without echo. Ctrl-C keeps its meaning. The signals are handled where
// the program's are, in pc/interruptions.hpp; one keyboard at a time.
#include <deque>

#include "pc/interruptions.hpp"
#include "view/viewer_keys.hpp"

namespace zedar {

// What a wait for a key came to.
enum class WaitEnd {
    key,        // a key was typed
    gone,       // the terminal has gone away
    continued,  // no key yet, but the viewer was stopped and has gone on
};

struct KeyWait {
    WaitEnd end = WaitEnd::gone;
    Key key;  // for WaitEnd::key
};

class RawKeyboard {
public:
    // input is the terminal's file descriptor.
    explicit RawKeyboard(int input) : input_(input), active_(take_keyboard(input)) {}
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;
    ~RawKeyboard() {
        if (active_) give_keyboard_back();
    }

    // False when the terminal could not be set (the caller then waits for nothing).
    bool active() const { return active_; }

    // The next key: one typed ahead, or else the next the terminal sends.
    // `continues` is continued_count() as it was before the screen was last
    // drawn: once the viewer has been stopped and gone on since, the shell
    // has written on the screen, and the wait ends with `continued` so that
    // the screen is drawn again before the next wait.
    KeyWait wait_for_key(int continues);

private:
    // Waits for what the terminal sends next and adds its keys to typed_.
    WaitEnd wait_for_keys(int continues);

    int input_;
    bool active_;
    std::deque<Key> typed_;  // sent together with a key already taken
};

}  // namespace zedar
