#include "menus/menu_file.hpp"

#include "text/text_files.hpp"

namespace zedar {
namespace {

OutputTextFile open_after_clear(std::string_view file_name, Screen* preview) {
    if (preview) preview->clear_screen();
    return open_text_output(file_name);
}

}  // namespace

MenuFile::MenuFile(std::string_view file_name, Screen* preview)
    : file_(open_after_clear(file_name, preview)), preview_(preview) {}

void MenuFile::colour(const ColourCode& code) {
    if (preview_) preview_->set_screen_colour(code);
    file_.write(code);
}

void MenuFile::write(std::string_view bytes) { file_.write(bytes); }

void MenuFile::show(std::string_view text) {
    if (preview_) preview_->show_text(Text(text));
}

void MenuFile::piece(const ColourCode& code, std::string_view text) {
    colour(code);
    write(text);
    show(text);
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
