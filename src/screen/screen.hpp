#pragma once
// The text screen as the preview and the banner use it: the five operations
// that the menu writer calls while it writes a menu file with "/P".
#include "text/text.hpp"

namespace zedar {

class Screen {
public:
    virtual ~Screen() = default;
    virtual void clear_screen() = 0;
    virtual void set_screen_colour(const Text& colour_code) = 0;
    virtual void show_text(const Text& text) = 0;
    virtual void show_line(const Text& text) = 0;
    virtual int cursor_row() const = 0;
};

}  // namespace zedar
