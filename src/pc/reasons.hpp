#pragma once
// Why a program stopped or passed a file over, in one line on standard
// error: the program's name, ": " and the reason. One writer and one rule
// for the program and the viewer, on every host.
//
// A reason carries bytes of the BBS's files and of the host's names (a DOS
// name as ZEDAR.CFG spells it, a link's target, a file name given to the
// viewer), and the line is UTF-8: a byte from 80h up is shown as the PC's
// glyph for it (the letters of DOS names, the Ü of C:\MENÜS\), a control
// byte (below 20h, and 7Fh) as \xNN, so that nothing a file holds can
// steer the sysop's terminal or split the line; the rest is ASCII, as it
// stands. The line goes out in one write, so that it comes whole into a log
// that other processes write too; on a Windows console as wide characters.
#include <string_view>

namespace zedar {

// "PROGRAM: REASON" and the line end on standard error. Nothing is
// allocated, so that it also serves the last guard once memory has run
// out; with no standard error there is nobody to tell, and a failure is
// let go.
void write_reason(std::string_view program, std::string_view reason) noexcept;

}  // namespace zedar
