#pragma once
// A menu file drawn whole, for a page that has room for every row: the
// emulated 80 by 25 screen as the viewer leaves it, with the rows that
// scrolled off its top since the last clear put back above it. A menu of up
// to 24 rows is thus the screen itself; a longer one is not cut to its tail.
// The rows kept are bounded by the checks a file passes before it is drawn
// (see menu_loading.hpp).
#include <cstdint>
#include <string_view>
#include <vector>

namespace zedar {

// A cell as video memory holds it: the character in the low byte, the
// attribute in the high byte.
using ScreenRow = std::vector<std::uint16_t>;

struct ScreenImage {
    int columns = 0;
    std::vector<ScreenRow> rows;
};

inline constexpr int image_columns = 80;
inline constexpr int image_screen_rows = 25;

ScreenImage draw_menu_image(std::string_view menu_bytes);

}  // namespace zedar
