#pragma once
// How a finished menu display file reads, as the BBS reads it when it shows
// the file to a caller: "@X" and the two characters after it set the colour,
// "@CLS@" clears the screen, CR LF ends a line, and every other byte is a
// character to show. The reader hands these steps to a drawing, so that the
// terminal, the ANSI art file and the web page all read a menu alike.
//
// The finer points, chosen so that a menu reads exactly as the preview drew
// it while the menu was written:
// - A colour code is "@X" and the next two bytes, whatever they are; a CR or
//   LF, or the end of the file, cuts it short, and a missing digit counts as
//   0 (the preview's rule for a short code). Only a capital X makes a code.
// - A CR LF right after "@CLS@" belongs to the clear: the menus put the clear
//   on a line of its own, and the clear has already put the cursor at the top.
// - A lone CR, a lone LF, an "@" that starts no code, and every control
//   byte are characters: they show as their code-page-437 glyphs.
#include <string_view>

namespace zedar {

class MenuDrawing {
public:
    virtual ~MenuDrawing() = default;
    virtual void clear() = 0;
    // The whole code as the file holds it: "@X" and zero to two more bytes.
    virtual void colour(std::string_view code) = 0;
    // Bytes to show as glyphs, never empty; a piece ends at a code or a line end.
    virtual void text(std::string_view bytes) = 0;
    virtual void line_end() = 0;
};

void read_menu(std::string_view bytes, MenuDrawing& drawing);

}  // namespace zedar
