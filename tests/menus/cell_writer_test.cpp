// A cell's file bytes as the writer puts them: every text whole whatever its
// length, each field its lead and its text cut to the width with blanks after
// them, and nothing past the cell.
#include <gtest/gtest.h>

#include <string>

#include "menus/cell_writer.hpp"

namespace zedar {
namespace {

// What describe writes into room filled with '#'; the room past it must be untouched.
template <class Describe>
std::string written(Describe describe) {
    std::string room(300, '#');
    CellWriter cell(room.data());
    describe(cell);
    const auto size = static_cast<std::size_t>(cell.end() - room.data());
    EXPECT_EQ(room.find_first_not_of('#', size), std::string::npos) << "bytes written past the cell";
    return room.substr(0, size);
}

// A text in which no byte is the same as its neighbours, so that a byte put
// in the wrong place shows.
std::string text_of_length(std::size_t length) {
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text += (k / 26 % 2 == 0 ? "abcdefghijklmnopqrstuvwxyz" : "ABCDEFGHIJKLMNOPQRSTUVWXYZ")[k % 26];
    return text;
}

TEST(CellWriter, TextsOfEveryLengthWhole) {
    for (std::size_t length = 0; length <= 80; ++length) {
        const std::string text = text_of_length(length);
        const ColourCode code = "@X" + text;
        EXPECT_EQ(written([&](CellWriter& cell) { cell.add(nullptr, text); }), text) << length;
        EXPECT_EQ(written([&](CellWriter& cell) { cell.add(&code, text); }), code + text) << length;
    }
}

TEST(CellWriter, FieldsCutToTheirWidthAndFilledWithBlanks) {
    const ColourCode code = "@X1E";
    for (std::size_t width : {1u, 3u, 8u, 23u, 25u, 30u, 39u})
        for (const char* lead : {"", " ", "*"})
            for (std::size_t length = 0; length <= 45; ++length) {
                const std::string text = text_of_length(length);
                std::string field = (lead + text).substr(0, width);
                field.resize(width, ' ');
                EXPECT_EQ(written([&](CellWriter& cell) { cell.add_field(&code, lead, text, width); }), code + field)
                    << "width " << width << ", lead '" << lead << "', length " << length;
            }
}

TEST(CellWriter, BlanksOfTheirWidth) {
    const ColourCode code = "@X20";
    EXPECT_EQ(written([&](CellWriter& cell) { cell.add_blanks(&code, 5); }), "@X20     ");
    EXPECT_EQ(written([&](CellWriter& cell) { cell.add_blanks(nullptr, 1); }), " ");
    EXPECT_EQ(written([&](CellWriter& cell) { cell.add_blanks(nullptr, 0); }), "");
}

// The pieces of one cell follow each other, none over another.
TEST(CellWriter, PiecesOneAfterAnother) {
    const ColourCode number = "@X20", name = "@X3F";
    EXPECT_EQ(written([&](CellWriter& cell) {
                  cell.add(&number, "007");
                  cell.add_field(&name, "*", "Games of old", 23);
                  cell.add(nullptr, "A");
                  cell.add_blanks(nullptr, 2);
              }),
              "@X20007@X3F*Games of old          A  ");
}

}  // namespace
}  // namespace zedar
