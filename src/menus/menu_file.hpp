#pragma once
// One menu display file being written, and its preview: every piece the file
// gets after a colour code is shown on the screen in that colour, and every
// line end of the file is a line end on the screen. The lines above the cells
// go to both at once; the body's bytes go into the file whole, and the
// preview then shows its cells and row ends. Without "/P" there is no screen.
#include <string_view>

#include "config/colour_scheme.hpp"
#include "menus/menu_cell.hpp"
#include "host/host_files.hpp"
#include "screen/screen.hpp"
#include "text/output_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

class MenuFile {
public:
    // Clears the preview screen, then opens (creates or replaces) the file
    // in the directory.
    MenuFile(FileDestination& directory, std::string_view file_name, Screen* preview);

    // The screen the menu is shown on, or null without the preview.
    Screen* preview() const { return preview_; }

    // With the preview: a cell, piece by piece, onto the screen alone.
    void show_cell(const MenuCell& cell);
    // With the preview: the colour and the line, ended on the screen alone.
    void show_line(const ColourCode& code, std::string_view line);

    // A line of the file with no colour code of its own ("@CLS@"); not shown.
    void write_line(std::string_view line);
    // The colour and the line, ended in the file and on the screen.
    void colour_line(const ColourCode& code, std::string_view line);

    // Room for up to max_size bytes put straight into the file, then where
    // they end (see OutputTextFile).
    char* room_for(std::size_t max_size) { return file_.room_for(max_size); }
    void filled_to(const char* end) { file_.filled_to(end); }

    // The file is complete: it replaces the old menu.
    void close();

private:
    OutputTextFile file_;
    Screen* preview_;
};

}  // namespace zedar
