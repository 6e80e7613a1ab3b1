#pragma once
// The keys the viewer tells apart, whatever the terminal sends for them: a
// character key as its character, and the keys that move a reader through
// pages (arrows, Page Up and Down, Home, End) by their names. A key the
// viewer has no use for beyond "go on" is `other`.
#include <string_view>
#include <vector>

namespace zedar {

enum class KeyName { character, enter, escape, backspace, up, down, left, right, page_up, page_down, home, end, other };

struct Key {
    KeyName name = KeyName::other;
    char character = 0;  // for KeyName::character: a printable ASCII character

    bool operator==(const Key&) const = default;
};

// The keys in what a terminal sent: each a byte, or an escape sequence
// (ESC [ A, ESC O H, ESC [ 5 ~ ...) in the forms xterm, the Linux console,
// rxvt and tmux use. Keys typed quickly arrive together in one read, and
// a sequence of no key the viewer knows (F1, Alt and a letter) is one key.
std::vector<Key> terminal_keys(std::string_view bytes);

#ifdef _WIN32
// One key press of the Windows console: the character it types (0 for
// none) and its virtual-key code.
Key console_key(unsigned character, unsigned virtual_key);
#endif

}  // namespace zedar
