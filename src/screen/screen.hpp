#pragma once
// The text screen as the preview and the banner use it: the five operations
// that the menu writer calls while it writes a menu file with "/P".
#include <string_view>

namespace zedar {

class Screen {
public:
    virtual ~Screen() = default;
    virtual void clear_screen() = 0;
    virtual void set_screen_colour(std::string_view colour_code) = 0;
    virtual void show_text(std::string_view text) = 0;
    virtual void show_line(std::string_view text) = 0;
    virtual int cursor_row() const = 0;
};

}  // namespace zedar
