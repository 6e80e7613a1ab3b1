/*
 * Sets the background to 0 unless foreground 0 or 8 stands on 7 or 15: 14 on 1 becomes 14 on 0.
 */
#include "screen/screen_colour.hpp"

namespace zedar {

ScreenColour monochrome_ega_colour(ScreenColour colour) {
    const bool light_background = colour.background == 7 || colour.background == 15;
    const bool dark_foreground = colour.foreground == 0 || colour.foreground == 8;
    if (!(light_background && dark_foreground)) {
        colour.background = 0;
    }
    return colour;
}

}  // namespace zedar
