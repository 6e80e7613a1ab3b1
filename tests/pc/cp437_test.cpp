#include "pc/cp437.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace zedar {
namespace {

// The PC's screen glyphs, sixteen to a row, written as they look. Byte 00h
// (a blank on the PC) and 20h are spaces, FFh is the no-break space.
const std::array<std::string, 16> glyph_rows = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./",
    "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmno",
    "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»",
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",
};

// Splits a UTF-8 row into its characters.
std::vector<std::string> characters_of(const std::string& row) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < row.size();) {
        const auto lead = static_cast<unsigned char>(row[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.push_back(row.substr(i, length));
        i += length;
    }
    return characters;
}

TEST(Cp437, EveryByteShowsItsPcGlyph) {
    for (int high = 0; high < 16; ++high) {
        const auto glyphs = characters_of(glyph_rows[static_cast<std::size_t>(high)]);
        ASSERT_EQ(glyphs.size(), 16u) << "row " << high;
        for (int low = 0; low < 16; ++low) {
            const auto byte = static_cast<std::uint8_t>(high * 16 + low);
            EXPECT_EQ(std::string(cp437_utf8(byte)), glyphs[static_cast<std::size_t>(low)])
                << "byte " << std::hex << int{byte};
        }
    }
}

TEST(Cp437, NoByteBecomesATerminalControl) {
    std::set<char32_t> seen;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code_point = cp437_code_point(static_cast<std::uint8_t>(byte));
        EXPECT_GE(code_point, U' ') << byte;
        EXPECT_FALSE(code_point >= 0x7F && code_point <= 0x9F) << byte;
        if (byte != 0) {
            EXPECT_TRUE(seen.insert(code_point).second) << "two bytes share a glyph: " << byte;
        }
        // Bytes 80h to 9Fh are C1 controls to a terminal; they may only
        // appear as continuation bytes of longer sequences.
        const auto utf8 = cp437_utf8(static_cast<std::uint8_t>(byte));
        if (utf8.size() == 1) {
            EXPECT_LT(static_cast<unsigned char>(utf8[0]), 0x80) << byte;
        }
    }
}

TEST(Cp437, TextWithControlsTurnsIntoGlyphs) {
    const std::string name{"A\x1b[31m\x07\x09\x00\x82", 10};
    EXPECT_EQ(cp437_text_utf8(name), "A←[31m•○ é");
}

}  // namespace
}  // namespace zedar
