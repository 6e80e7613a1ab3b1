#pragma once
// All the menus of a DISPLAY directory on one web page: grouped by security
// level, each menu drawn cell for cell as the viewer's screen shows it, on
// an 80-column grid in the sixteen PC colours, with the Unicode glyphs of
// code page 437. The page is one self-contained file: its styles are inline,
// it loads nothing and runs nothing (its content security policy forbids
// both), and every text from the files or the file system is escaped, so a
// host name holding "<script>" shows as those characters.
#include <string>
#include <string_view>
#include <vector>

#include "view/screen_image.hpp"

namespace zedar {

struct PageMenu {
    std::string file_name;  // bytes as the file system gave them
    std::string level;      // "10", or empty for a menu of no level
    ScreenImage image;
};

struct PageGroup {
    std::string heading;  // "Level 10"
    std::string id;       // "level-10", unique on the page
    std::vector<PageMenu> menus;
};

// The page's own title and heading name the directory.
std::string html_page(std::string_view directory, const std::vector<PageGroup>& groups);

// Text for an HTML text node or attribute value: valid UTF-8 with
// every invalid byte and every control character as U+FFFD, and the
// characters that HTML gives a meaning escaped.
std::string html_text(std::string_view bytes);

}  // namespace zedar
