/*
 * Puts a menu's lines into its file and, when a preview screen is given, shows them there too;
 * body cells reach the screen separately through show_cell, and close() comes last.
 */
#include "menus/menu_file.hpp"

#include "text/text_files.hpp"

namespace zedar {
namespace {

// Runs while file_, the first member, is initialised, so the screen is cleared before the file is
// opened.
OutputTextFile open_after_clear(FileDestination& directory, std::string_view file_name, Screen* preview) {
    if (preview) preview->clear_screen();
    return open_text_output(directory, file_name);
}

}  // namespace

MenuFile::MenuFile(FileDestination& directory, std::string_view file_name, Screen* preview)
    : file_(open_after_clear(directory, file_name, preview)), preview_(preview) {}

// Call only when preview() is not null, as write_body does.
void MenuFile::show_cell(const MenuCell& cell) {
    for (std::size_t k = 0; k < cell.piece_count(); ++k) {
        const CellPiece& piece = cell.piece(k);
        // A piece without a colour goes on in the one set before it.
        if (piece.colour) preview_->set_screen_colour(*piece.colour);
        char field[CellPiece::max_width];
        preview_->show_text(piece.screen_field(field));
    }
}

void MenuFile::show_line(const ColourCode& code, std::string_view line) {
    preview_->set_screen_colour(code);
    preview_->show_line(line);
}

void MenuFile::write_line(std::string_view line) {
    file_.write(line);
    file_.end_line();
}

void MenuFile::colour_line(const ColourCode& code, std::string_view line) {
    if (preview_) {
        show_line(code, line);
    }
    file_.write(code);
    file_.write(line);
    file_.end_line();
}

void MenuFile::close() { close_text_file(file_); }

}  // namespace zedar
