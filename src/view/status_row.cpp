/*
 * Composes the status text and writes it cell by cell into the display's last row, cutting or
 * padding it to the width.
 */
#include "view/status_row.hpp"

namespace zedar {

std::string status_text(std::string_view file_label, int number, int count, std::string_view prompt) {
    std::string text = " ";
    text += file_label;
    // Without a prompt the number and count are left out as well.
    if (!prompt.empty()) {
        text += "  " + std::to_string(number) + "/" + std::to_string(count) + "  ";
        text += prompt;
    }
    return text;
}

namespace {

void fill_status_row(PcDisplay& display, std::string_view shown, std::uint8_t attribute) {
    for (int column = 1; column <= display.columns(); ++column) {
        const auto at = static_cast<std::size_t>(column - 1);
        // Spaces fill the rest of the row, so nothing of a longer earlier text remains.
        const char glyph = at < shown.size() ? shown[at] : ' ';
        display.write_cell(display.rows(), column, static_cast<std::uint8_t>(glyph), attribute);
    }
}

}  // namespace

void show_status_row(PcDisplay& display, std::string_view text) {
    const auto columns = static_cast<std::size_t>(display.columns());
    constexpr std::string_view cut_mark = "<";
    std::string shown(text);
    if (shown.size() > columns) {
        // On 80 columns a text of 100 characters becomes the mark and its last 79.
        shown = std::string(cut_mark) + shown.substr(shown.size() - (columns - cut_mark.size()));
    }
    fill_status_row(display, shown, status_attribute);
}

void clear_status_row(PcDisplay& display) { fill_status_row(display, "", blank_attribute); }

}  // namespace zedar
