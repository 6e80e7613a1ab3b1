#pragma once
// One menu display file being written, and its preview: every piece the file
// gets after a colour code is shown on the screen in that colour, and every
// line end of the file is a line end on the screen. Without "/P" there is no
// screen and only the file is written.
#include <string_view>

#include "config/colour_scheme.hpp"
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

    // Bytes into the file only.
    void write(std::string_view bytes) { file_.write(bytes); }
    // A colour, then blanks in the file and on the screen.
    void blank_piece(const ColourCode& code, std::size_t width);

    // A line of the file with no colour code of its own ("@CLS@"); not shown.
    void write_line(std::string_view line);
    // The colour and the line, ended in the file and on the screen.
    void colour_line(const ColourCode& code, std::string_view line);

    // The file is complete: it replaces the old menu.
    void close();

private:
    // A colour code: into the file, and as the screen's colour.
    void colour(const ColourCode& code) {
        if (preview_) preview_->set_screen_colour(code);
        file_.write(code);
    }

    OutputTextFile file_;
    Screen* preview_;
};

// A cell field: lead, then the text cut to fit, then blanks up to the width.
void append_field(Text& out, std::string_view lead, std::string_view text, std::size_t width);
Text field_text(std::string_view lead, std::string_view text, std::size_t width);

}  // namespace zedar
