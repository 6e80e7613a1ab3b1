#pragma once
// zedar-view: the menus ZEDAR wrote, looked at the way the BBS's callers see
// them, without dialling in.
//
//   zedar-view [--] FILE|DIR...   each menu on the terminal, one after the other,
//                                 waiting for a key between two when the
//                                 terminal is both input and output
//   zedar-view --ans FILE         the menu as an ANSI art file on standard output
//   zedar-view --html DIR         every menu of DIR on one web page on standard output
//
// Exit codes: 0 when every menu was shown, 1 when a file or directory could
// not be (each says why in one line on standard error, and the others are
// still shown) or the output could not be written, 2 for a command line it
// does not understand.
namespace zedar {

inline constexpr int view_exit_shown = 0;
inline constexpr int view_exit_bad_input = 1;
inline constexpr int view_exit_usage = 2;

int run_viewer(int argc, const char* const* argv);

}  // namespace zedar
