#pragma once
// What the program asks of the terminal it runs in: whether standard output
// is one, and its size in character cells.
namespace zedar {

struct TerminalSize {
    int columns = 0;  // 0: not known
    int rows = 0;
};

bool is_terminal(int fd);
TerminalSize terminal_size(int fd);

}  // namespace zedar
