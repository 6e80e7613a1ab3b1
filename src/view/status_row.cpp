#include "view/status_row.hpp"

namespace zedar {

std::string status_text(std::string_view file_label, int number, int count, bool waiting) {
    std::string text = " ";
    text += file_label;
    if (waiting) {
        text += "  (" + std::to_string(number) + " of " + std::to_string(count) + ")  any key: next, q: quit";
    }
    return text;
}

void show_status_row(PcDisplay& display, std::string_view text) {
    const auto columns = static_cast<std::size_t>(display.columns());
    constexpr std::string_view cut_mark = "<";
    std::string shown(text);
    if (shown.size() > columns) {
        shown = std::string(cut_mark) + shown.substr(shown.size() - (columns - cut_mark.size()));
    }
    shown.resize(columns, ' ');
    const int row = display.rows();
    for (std::size_t column = 0; column < columns; ++column) {
        display.write_cell(row, static_cast<int>(column) + 1, static_cast<std::uint8_t>(shown[column]),
                           status_attribute);
    }
}

}  // namespace zedar
