#pragma once
// A small model of an ANSI terminal for the renderer's tests: it takes the
// byte stream the renderer sends and keeps the cells a terminal would show.
// It knows only the sequences the renderer may use (and the CAN that ends
// one cut off by a signal) and counts everything else as a fault, so a
// stray control byte in the output is caught.
#include <string>
#include <string_view>
#include <vector>

namespace zedar::testing_terminal {

struct ModelCell {
    std::string glyph = " ";
    int foreground = 39;  // SGR numbers; 39 and 49 are the terminal's defaults
    int background = 49;
    bool blink = false;
};

class TerminalModel {
public:
    TerminalModel(int columns, int rows);

    void feed(std::string_view bytes);

    const ModelCell& cell(int row, int column) const;
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }
    int bells() const { return bells_; }
    // Sequences or bytes the renderer should never send.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    void put(const std::string& glyph);
    void control_sequence(std::string_view parameters, char final_byte);
    void select_graphic_rendition(std::string_view parameters);
    void line_feed();
    void scroll_region_up();
    std::vector<int> numbers(std::string_view parameters) const;

    int columns_;
    int rows_;
    std::vector<ModelCell> cells_;
    int row_ = 1;
    int column_ = 1;
    bool wrap_pending_ = false;
    int top_ = 1;
    int bottom_;
    ModelCell pen_;
    int bells_ = 0;
    std::vector<std::string> faults_;
    std::string pending_;  // an unfinished escape sequence or UTF-8 character
};

}  // namespace zedar::testing_terminal
