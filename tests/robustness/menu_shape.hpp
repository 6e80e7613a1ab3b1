#pragma once
// What a finished menu file must hold, rebuilt independently from the lists
// and the colour scheme it was written from, and a check of a file against
// it. Used where the content is arbitrary bytes (fuzzed names, hostile
// titles, menus that were rewritten while being read), so it never splits
// the file at line ends: names may hold CR and LF bytes of their own. The
// file is walked piece by piece instead, each piece a colour code followed
// by a fixed number of visible bytes, so that a missing, extra or shifted
// byte anywhere shows as the place where the walk first goes wrong.
//
//   std::string fault = menu_fault(bytes, area_menu_shape(lists, scheme, 10));
//   EXPECT_EQ(fault, "");
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/colour_scheme.hpp"
#include "hostdata/entries.hpp"
#include "order/display_order.hpp"

namespace zedar::testing {

// A colour code and the visible text that follows it.
struct MenuPiece {
    std::string colour;
    std::string text;
};

struct MenuShape {
    bool clears_screen = true;  // the "@CLS@" first line
    std::string title_colour;
    std::string title_line;     // 78 visible bytes
    int cells_per_row = 3;
    std::vector<std::vector<MenuPiece>> cells;  // the real cells, in display order
    std::vector<MenuPiece> pad_cell;
};

namespace menu_shape_detail {

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

// lead, then the text cut to fit, then blanks up to the width.
inline std::string field(std::string_view lead, std::string_view text, std::size_t width) {
    std::string f(lead);
    f += text.substr(0, width - lead.size());
    f.resize(width, ' ');
    return f;
}

inline std::string last_three(const std::string& digits) { return digits.substr(digits.size() - 3); }

inline std::string level_code(std::int16_t level) { return last_three("000" + std::to_string(level)); }

inline std::string entry_number(int position) { return last_three("00" + std::to_string(position)); }

// "[" code "]", the title centred by (77 - L) / 2 blanks rounded half to
// even, cut to 78, and the stamp over the last five columns.
inline std::string title_line(const std::string& title, std::int16_t level) {
    if (title.size() > 78) return std::string();
    // 78 characters give -0.5, which rounds to 0.
    std::size_t twice = title.size() < 77 ? 77 - title.size() : 0;
    std::size_t n = twice / 2;
    if (twice % 2 == 1 && n % 2 == 1) ++n;
    std::string line = blanks(n) + title + blanks(n) + blanks(8);
    line.resize(78);
    line.replace(0, 5, "[" + level_code(level) + "]");
    line.replace(73, 5, "By QM");
    return line;
}

inline MenuShape frame(bool clears_screen, const ColourScheme& scheme, const std::string& title,
                       std::int16_t level, int cells_per_row) {
    MenuShape shape;
    shape.clears_screen = clears_screen;
    shape.title_colour = scheme.title_colour;
    shape.title_line = title_line(title, level);
    shape.cells_per_row = cells_per_row;
    return shape;
}

}  // namespace menu_shape_detail

inline MenuShape area_menu_shape(const FileAreaList& areas, const DisplayOrder& order, const ColourScheme& scheme,
                                 std::int16_t level) {
    using namespace menu_shape_detail;
    MenuShape shape = frame(true, scheme, scheme.area_menu_title, level, 3);
    std::string last_name_colour = scheme.area_open_colour;
    for (std::size_t i = 1; i <= areas.size(); ++i) {
        const int p = order.at(i);
        const FileAreaEntry& area = areas.at(static_cast<std::size_t>(p - 1));
        const bool usable = area.access_level <= level;
        const bool marked = usable && area.mark_value >= 1;
        last_name_colour = !usable ? scheme.area_closed_colour : marked ? scheme.area_marked_colour : scheme.area_open_colour;
        shape.cells.push_back({{scheme.area_number_colour, usable ? entry_number(p) : "---"},
                               {last_name_colour, field(marked ? "*" : " ", area.name, 23)}});
    }
    shape.pad_cell = {{scheme.area_number_colour, blanks(3)}, {last_name_colour, blanks(23)}};
    return shape;
}

inline MenuShape conference_menu_shape(const ConferenceList& conferences, const DisplayOrder& order,
                                       const ColourScheme& scheme, std::int16_t level) {
    using namespace menu_shape_detail;
    MenuShape shape = frame(true, scheme, scheme.conf_menu_title, level, 2);
    std::string last_name_colour = scheme.conf_write_colour;
    for (std::size_t i = 1; i <= conferences.size(); ++i) {
        const int p = order.at(i);
        const ConferenceEntry& conference = conferences.at(static_cast<std::size_t>(p - 1));
        const bool reads = conference.read_level <= level;
        const bool writes = reads && conference.write_level <= level;
        last_name_colour = writes ? scheme.conf_write_colour : reads ? scheme.conf_read_colour : scheme.conf_closed_colour;
        std::string flags = writes ? "W" : reads ? "R" : "-";
        flags += conference.a_value >= 1 ? "A" : "-";
        flags += conference.p_value >= 1 ? "P" : "-";
        shape.cells.push_back({{scheme.conf_number_colour, reads ? entry_number(p) : "---"},
                               {last_name_colour, field(" ", conference.name, 25)},
                               {scheme.conf_flags_colour, flags},
                               {scheme.conf_tag_colour, field(" ", conference.network_tag, 8)}});
    }
    shape.pad_cell = {{scheme.conf_number_colour, blanks(3)},
                      {last_name_colour, blanks(25)},
                      {scheme.conf_flags_colour, blanks(3)},
                      {scheme.conf_tag_colour, blanks(8)}};
    return shape;
}

inline MenuShape door_menu_shape(const DoorList& doors, const ColourScheme& scheme, std::int16_t level) {
    using namespace menu_shape_detail;
    MenuShape shape = frame(false, scheme, scheme.door_menu_title, level, 2);
    int number = 0;
    for (const DoorEntry& door : doors) {
        const bool usable = door.door_level <= level;
        std::string shown = usable ? entry_number(++number) : "---";
        shape.cells.push_back({{scheme.door_number_colour, blanks(5) + shown},
                               {usable ? scheme.door_open_colour : scheme.door_closed_colour,
                                field(" ", door.name, 30) + " "}});
    }
    shape.pad_cell = {{scheme.door_number_colour, blanks(39)}};
    return shape;
}

// Where the file first differs from the shape, or empty when it holds
// exactly the menu: first line, title line, the cells with "@X07" after
// every full row but the last, the pad cells, "@X0F", and nothing after.
inline std::string menu_fault(std::string_view file, const MenuShape& shape) {
    std::size_t at = 0;
    std::string fault;
    auto expect = [&](std::string_view what, std::string_view bytes) {
        if (!fault.empty()) return;
        if (file.substr(at, bytes.size()) != bytes)
            fault = "at byte " + std::to_string(at) + ": expected " + std::string(what);
        else
            at += bytes.size();
    };
    auto cell = [&](const std::vector<MenuPiece>& pieces, const std::string& what) {
        for (const MenuPiece& piece : pieces) {
            expect(what + " colour code", piece.colour);
            expect(what + " text", piece.text);
        }
    };
    if (shape.title_line.size() != 78) return "the title is too long to centre: no menu may be written";
    if (shape.clears_screen) expect("the @CLS@ line", "@CLS@\r\n");
    expect("the title colour", shape.title_colour);
    expect("the title line", shape.title_line);
    expect("the title's line end", "\r\n");
    const std::size_t count = shape.cells.size();
    const std::size_t per_row = static_cast<std::size_t>(shape.cells_per_row);
    for (std::size_t i = 1; i <= count; ++i) {
        cell(shape.cells[i - 1], "cell " + std::to_string(i));
        if (i % per_row == 0 && i < count) expect("a row end @X07", "@X07\r\n");
    }
    if (count % per_row != 0)
        for (std::size_t pad = count % per_row; pad < per_row; ++pad) cell(shape.pad_cell, "pad cell");
    expect("the last row end @X0F", "@X0F\r\n");
    if (fault.empty() && at != file.size())
        fault = "at byte " + std::to_string(at) + ": " + std::to_string(file.size() - at) + " bytes after the end";
    return fault;
}

}  // namespace zedar::testing
