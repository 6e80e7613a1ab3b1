#pragma once
// One menu display file being written, and its preview: every piece the file
// gets after a colour code is shown on the screen in that colour, and every
// line end of the file is a line end on the screen. Without "/P" there is no
// screen and only the file is written.
#include <string_view>

#include "config/colour_scheme.hpp"
#include "menus/menu_cell.hpp"
#include "platform/host_files.hpp"
#include "screen/screen.hpp"
#include "text/output_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

class MenuFile {
public:
    // Clears the preview screen, then opens (creates or replaces) the file
    // in the directory.
    MenuFile(ReplacementDirectory& directory, std::string_view file_name, Screen* preview);

    // The screen the menu is shown on, or null without the preview.
    Screen* preview() const { return preview_; }

    // A cell, piece by piece, into the file and onto the screen.
    void write_cell(const MenuCell& cell);

    // A line of the file with no colour code of its own ("@CLS@"); not shown.
    void write_line(std::string_view line);
    // The colour and the line, ended in the file and on the screen.
    void colour_line(const ColourCode& code, std::string_view line);

    // Without the preview only: room for up to max_size bytes put straight
    // into the file, then where they end (see OutputTextFile).
    char* room_for(std::size_t max_size) { return file_.room_for(max_size); }
    void filled_to(const char* end) { file_.filled_to(end); }

    // The file is complete: it replaces the old menu.
    void close();

private:
    OutputTextFile file_;
    Screen* preview_;
};

}  // namespace zedar
