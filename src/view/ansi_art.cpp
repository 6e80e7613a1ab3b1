#include "view/ansi_art.hpp"

#include "pc/terminal_renderer.hpp"
#include "screen/screen_colour.hpp"
#include "view/menu_reading.hpp"
#include "view/screen_flow.hpp"

namespace zedar {
namespace {

constexpr int art_columns = 80;

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

class AnsiArtWriter final : public MenuDrawing {
public:
    void clear() override {
        use_colour();
        art_ += "\x1b[2J\x1b[H";
        flow_.clear();
    }

    void colour(std::string_view code) override { colour_ = colour_of_code(code); }

    // The blanks a scroll brings in take the colour in use, on the PC as on
    // the terminal, so the colour goes out before the line end.
    void line_end() override {
        use_colour();
        art_ += "\r\n";
        flow_.line_end();
    }

    void text(std::string_view bytes) override {
        if (flow_.piece_starts_row(bytes.size())) {
            line_end();
        }
        use_colour();
        for (const char byte : bytes) {
            flow_.glyph();
            art_ += byte == '\0' ? ' ' : is_control(static_cast<unsigned char>(byte)) ? ansi_stand_in : byte;
        }
    }

    std::string finish() {
        art_ += "\x1b[0m";
        return std::move(art_);
    }

private:
    // The whole rendition every time, from a reset: ANSI.SYS and its heirs
    // know no sequence that takes bold away on its own.
    void use_colour() {
        const auto attribute = attribute_byte(colour_);
        if (sent_ && attribute == sent_attribute_) {
            return;
        }
        const int foreground = attribute & 0x0F;
        const int background = (attribute >> 4) & 0x07;
        art_ += "\x1b[0;";
        if (foreground >= 8) {
            art_ += "1;";
        }
        art_ += std::to_string(ansi_foreground_code(foreground & 7)) + ";" +
                std::to_string(ansi_background_code(background)) + "m";
        sent_ = true;
        sent_attribute_ = attribute;
    }

    std::string art_;
    ScreenFlow flow_{art_columns};
    ScreenColour colour_;
    bool sent_ = false;
    std::uint8_t sent_attribute_ = 0;
};

}  // namespace

std::string ansi_art(std::string_view menu_bytes) {
    AnsiArtWriter writer;
    read_menu(menu_bytes, writer);
    return writer.finish();
}

}  // namespace zedar
