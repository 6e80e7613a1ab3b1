#include "menus/menu_file.hpp"

#include <algorithm>

#include "text/text_files.hpp"

namespace zedar {
namespace {

OutputTextFile open_after_clear(ReplacementDirectory& directory, std::string_view file_name, Screen* preview) {
    if (preview) preview->clear_screen();
    return open_text_output(directory, file_name);
}

std::string_view cut_to_fit(std::string_view lead, std::string_view text, std::size_t width) {
    return text.substr(0, width - std::min(width, lead.size()));
}

}  // namespace

void append_field(Text& out, std::string_view lead, std::string_view text, std::size_t width) {
    const std::string_view cut = cut_to_fit(lead, text, width);
    out.append(lead).append(cut).append(width - std::min(width, lead.size() + cut.size()), ' ');
}

Text field_text(std::string_view lead, std::string_view text, std::size_t width) {
    Text field;
    append_field(field, lead, text, width);
    return field;
}

MenuFile::MenuFile(ReplacementDirectory& directory, std::string_view file_name, Screen* preview)
    : file_(open_after_clear(directory, file_name, preview)), preview_(preview) {}

void MenuFile::blank_piece(const ColourCode& code, std::size_t width) {
    colour(code);
    file_.write_blanks(width);
    if (preview_) preview_->show_text(Text(width, ' '));
}

void MenuFile::write_line(std::string_view line) {
    file_.write(line);
    file_.end_line();
}

void MenuFile::colour_line(const ColourCode& code, std::string_view line) {
    if (preview_) {
        preview_->set_screen_colour(code);
        preview_->show_line(Text(line));
    }
    file_.write(code);
    file_.write(line);
    file_.end_line();
}

void MenuFile::close() { close_text_file(file_); }

}  // namespace zedar
