#pragma once
// What the program asks of the terminal it runs in: whether standard output
// is one, its size in character cells, and text written to it.
#include <string>
#include <string_view>

namespace zedar {

struct TerminalSize {
    int columns = 0;  // 0: not known
    int rows = 0;
};

bool is_terminal(int fd);
// Whether ANSI sequences written to fd are seen as what they draw: into a
// file or a pipe they go as they are (cat replays them), a terminal on Linux
// acts on them, a Windows console only once its switch to virtual-terminal
// processing has taken. False: they would show as raw text.
bool shows_ansi_sequences(int fd);
TerminalSize terminal_size(int fd);
// Why the terminal on fd cannot draw a screen (place the cursor, set
// colours), in a few words; empty when it can. On Linux TERM's terminfo
// entry tells (terminal_type.hpp), on Windows whether the console acts on
// ANSI sequences.
std::string why_terminal_cannot_draw(int fd);

// UTF-8 text to fd in one write (into a file or a pipe as it stands). On a
// Windows console through the console's wide call, which shows the text
// whatever the console's code page; there a text beyond 16 KiB takes more
// than one call. False when it could not all be written.
bool write_text(int fd, std::string_view utf8) noexcept;

}  // namespace zedar
