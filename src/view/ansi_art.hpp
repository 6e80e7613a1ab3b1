#pragma once
// A menu file as an ANSI art file (.ANS), for BBS software that shows those
// to its callers: code-page-437 bytes, ANSI colour sequences as ANSI.SYS
// knows them (bold for the bright foregrounds, never blink: the PC screen
// of the preview neither blinks nor brightens a background), CR LF line
// ends, and a clear of the screen for "@CLS@".
//
// Shown on an 80-column ANSI terminal from a clear screen, it gives the
// cells the viewer's screen shows: line ends come exactly where the text
// screen makes them (a piece that does not fit the rest of its row starts
// the next row), and a row that runs past column 80 is left to the
// terminal's own wrap. A terminal that wraps at once after column 80, where
// the PC's screen waits, shows an extra blank row after a row of exactly 80
// characters; no menu ZEDAR writes has one.
//
// Bytes below 32 and the byte 127 would reach the terminal as controls (an
// escape byte in a name would start a sequence, a Ctrl-Z ends an ANSI file
// for many readers), so each is written as ansi_stand_in instead; but a NUL
// byte (the name of a blank file-area slot) is a blank, as the PC shows it.
#include <string>
#include <string_view>

namespace zedar {

inline constexpr char ansi_stand_in = '?';

std::string ansi_art(std::string_view menu_bytes);

}  // namespace zedar
