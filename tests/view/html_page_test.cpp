// The web page of menus: texts from files and names escaped, nothing loaded
// or run, and the cells of each menu in runs of one colour. How a browser
// reads the page is tried in view_chromium_test.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "view/html_page.hpp"
#include "view/screen_image.hpp"

namespace zedar {
namespace {

// Feeds hostile and ordinary bytes to the page writer and checks the HTML text it returns, without
// a browser. The table cases go through html_text alone, byte string in and escaped UTF-8 out. The
// page tests draw a menu's bytes into a ScreenImage, wrap it in a PageMenu inside a PageGroup, and
// search the string that html_page builds. Each test makes its own input, so their order does not
// matter.
struct TextCase {
    const char* name;
    std::string bytes;
    std::string html;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class HtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, IsEscapedUtf8) { EXPECT_EQ(html_text(GetParam().bytes), GetParam().html); }

// One U+FFFD (EF BF BD) stands for each byte that starts no valid sequence, and good bytes after
// it survive: in "\xC3(" the C3 is replaced and the "(" kept, while the surrogate ED A0 80 gives
// three marks. A line feed is replaced as well, so a text cannot break a line. The last expected
// string is split before "b" because a hex escape would take that letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlText,
    ::testing::Values(TextCase{"Plain", "DIRS10.BBS", "DIRS10.BBS"},
                      TextCase{"Markup", "<script>a&b</script>", "&lt;script&gt;a&amp;b&lt;/script&gt;"},
                      TextCase{"Quotes", "\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
                      TextCase{"Utf8Kept", "Men\xC3\xBC \xE2\x95\x94", "Men\xC3\xBC \xE2\x95\x94"},
                      TextCase{"InvalidBytesReplaced", "a\xFF\xC3(b\xED\xA0\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TextCase{"OverlongReplaced", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TextCase{"ControlsReplaced", "a\x1b[1m\nb", "a\xEF\xBF\xBD[1m\xEF\xBF\xBD" "b"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

ScreenImage image_of(std::string_view menu) { return draw_menu_image(menu); }

TEST(HtmlPage, LoadsAndRunsNothing) {
    PageGroup group{.heading = "Level 10", .id = "level-10", .menus = {}};
    group.menus.push_back(PageMenu{.file_name = "DIRS<script>.BBS", .level = "10",
                                   .image = image_of("@X1F<script>alert(1)</script> & <img src=x>\r\n")});
    const std::string page = html_page("/srv/<b>bbs</b>", {group});
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // The quote in these patterns matters: the menu's own text leaves a harmless src=x on the
    // page, while a quote from a text would arrive as &quot;. Only a real attribute can match.
    for (const char* reference : {"src=\"", "href=\"", "url(", "@import", "http:", "https:"})
        EXPECT_EQ(page.find(reference), std::string::npos) << reference;
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &lt;img src=x&gt;"), std::string::npos);
    EXPECT_NE(page.find("DIRS&lt;script&gt;.BBS"), std::string::npos);
    EXPECT_NE(page.find("<title>ZEDAR menus in /srv/&lt;b&gt;bbs&lt;/b&gt;</title>"), std::string::npos);
}

TEST(HtmlPage, CellsInRunsOfOneColourRowByRow) {
    PageGroup group{.heading = "Level 5", .id = "level-5", .menus = {}};
    // The first hex digit of a code is the background and the second the text colour, so @X1F
    // becomes f15 b1 and @X4E becomes f14 b4. Byte 01 is a glyph of the PC character set, U+263A,
    // not a control. Four cells are drawn in row 1, which leaves 80 - 4 = 76 blanks as one run.
    group.menus.push_back(PageMenu{.file_name = "DOOR5.BBS", .level = "5", .image = image_of("@X1Fab@X4Ec\x01\r\n@X70z")});
    const std::string page = html_page("D", {group});
    // The rest of row 1 is the clear's blanks, light grey on black.
    EXPECT_NE(page.find("<pre class=\"screen\"><span class=\"f15 b1\">ab</span><span class=\"f14 b4\">c\xE2\x98\xBA</span>"
                        "<span class=\"f7 b0\">" + std::string(76, ' ') + "</span>\n<span class=\"f0 b7\">z</span>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<figcaption><span class=\"file\">DOOR5.BBS</span> &middot; <span class=\"level\">level 5</span>"),
              std::string::npos);
    EXPECT_NE(page.find(".f14{color:#ffff55}"), std::string::npos);
    EXPECT_NE(page.find(".b4{background-color:#aa0000}"), std::string::npos);
}

}  // namespace
}  // namespace zedar
