#pragma once
// Reading a menu display file from disk, and telling a menu from a file that
// is none, before anything of it is drawn. A file given by mistake (a record
// file, a program, /dev/zero, a log of gigabytes) gives a one-line reason
// instead of a screen of noise.
//
// A file is not a menu when
// - it holds a NUL byte where no menu has one: binary data does. The one NUL
//   a menu may hold is the first byte of a file-area name (a blank slot of
//   FAREA.DAT, all zero bytes, has a name of one NUL byte), which the menu
//   gives as it stands, right after the cell's mark (a blank or a "*") and
//   before the name's next byte or the cell's blanks. Every other name ends
//   at its NUL, and NUL bytes are dropped from the text files ZEDAR reads.
//   So a NUL first in the file, after any other byte, or last, is no menu's;
// - a line (the bytes between two CR LF) is longer than max_menu_line_bytes;
// - the file is larger than max_menu_file_bytes;
// - shown on an 80-column screen it would fill more than max_menu_screen_rows
//   rows (which bounds the time and memory that drawing it takes);
// - it holds no "@X" colour code at all (every menu ZEDAR writes ends with
//   "@X0F"; an empty file holds none either).
// The bounds lie well above the largest menu ZEDAR can write: eight colour
// codes of 32767 bytes each on one line of cells, 250 such lines, a few
// thousand rows even when every name is full of CR LF pairs.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zedar {

inline constexpr std::size_t max_menu_line_bytes = 512 * 1024;
inline constexpr std::size_t max_menu_file_bytes = 64 * 1024 * 1024;
inline constexpr long long max_menu_screen_rows = 20000;

struct MenuLoad {
    std::string bytes;
    std::string problem;  // empty when the file reads as a menu
    bool ok() const { return problem.empty(); }
};

// Why the bytes are not a menu, or nothing.
std::string menu_problem(std::string_view bytes);

// Reads the file, stopping early once it is clearly no menu.
MenuLoad load_menu_file(const std::filesystem::path& path);

}  // namespace zedar
