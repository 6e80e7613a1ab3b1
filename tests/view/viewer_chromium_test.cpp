// The web page of menus as a browser reads it: zedar-view --html writes the
// page, headless Chromium loads it and gives back its document, and the
// cells are read out of that document (their glyphs, and their colours
// through the page's own style rules) and compared with the emulated
// screen of every menu. The page must group the menus by level and show
// every name from the files as text, never as markup.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "pc/cp437.hpp"
#include "support/bbs_tree.hpp"
#include "view/menu_fixtures.hpp"
#include "view/screen_image.hpp"
#include "view/viewer_runs.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

// The PC's sixteen colours as the page should give them.
constexpr std::array<const char*, 16> vga_colours = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                                     "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                                     "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// Tries each directory of PATH from left to right and returns the first "chromium" this process
// may execute. An unset PATH, or one without it, gives the empty string, on which the test skips
// itself.
std::string find_chromium() {
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "";
    while (!directories.empty()) {
        const auto colon = directories.find(':');
        const std::string candidate = std::string(directories.substr(0, colon)) + "/chromium";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) break;
        directories.remove_prefix(colon + 1);
    }
    return "";
}

// Chromium's document of the page, or empty when it failed or took too long.
std::string dump_dom(const std::string& chromium, const std::filesystem::path& page,
                     const std::filesystem::path& profile) {
    std::vector<std::string> words = {chromium, "--headless", "--disable-gpu", "--no-first-run",
                                      "--disable-background-networking", "--disable-component-update",
                                      "--disable-sync", "--user-data-dir=" + profile.string()};
    if (::geteuid() == 0) words.push_back("--no-sandbox");  // Chromium's sandbox refuses to run as root
    words.push_back("--dump-dom");
    words.push_back("file://" + page.string());
    // argv points into the strings of words, so words must not change from here until execv, which
    // stops at the closing null.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe(ends) != 0) return "";
    const pid_t child = ::fork();
    if (child < 0) return "";
    if (child == 0) {
        ::setpgid(0, 0);  // its helper processes go with it on a time-out
        const int nothing = ::open("/dev/null", O_RDWR);
        // Only standard output goes to the pipe; what the browser prints on standard error is
        // dropped, so it cannot mix into the document.
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(nothing, 2) < 0) ::_exit(127);
        ::close(ends[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    std::string dom;
    // A pipe holds a limited amount, so it is drained here while the loop below waits. Otherwise a
    // long document would block the browser in its write, and it would never end.
    std::thread reader([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
            if (n > 0) dom.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) break;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        // waitpid with WNOHANG gives 0 while the child runs and its id once it has ended; after
        // that the child is reaped and must not be waited for again.
        ended = ::waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
        dom.clear();
    }
    reader.join();
    ::close(ends[0]);
    return dom;
}

// --- reading the document ---------------------------------------------------------

std::string decode_entities(std::string_view html) {
    static const std::map<std::string, std::string> entities = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"#39", "'"}, {"nbsp", "\xC2\xA0"}, {"middot", "\xC2\xB7"}};
    std::string text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const auto end = html.find(';', i);
        // In "Q&amp;A" the & is at 1 and the next ; at 5, the name between them is "amp", and i
        // moves to 5 so that reading goes on at the A. An & without a listed name is copied as it
        // stands. Nothing is decoded twice: "&amp;lt;" gives "&lt;".
        if (html[i] == '&' && end != std::string_view::npos && entities.count(std::string(html.substr(i + 1, end - i - 1)))) {
            text += entities.at(std::string(html.substr(i + 1, end - i - 1)));
            i = end;
        } else {
            text += html[i];
        }
    }
    return text;
}

std::vector<std::string> utf8_characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 41h stands alone, C2h starts two bytes, E2h three, F0h
        // four. The text must be valid UTF-8, for the bytes that follow a lead are not checked.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Returns what lies between the first open from at onwards and the next close, and moves at past
// that close: from 0, "<h2>Level 5</h2>" gives "Level 5" and at becomes 16. Without an open the
// result is empty, without a close it is the rest of the text, and at is npos in both cases.
// Further searches from npos find nothing, so callers may test at after several calls.
std::string between(std::string_view text, std::string_view open, std::string_view close, std::size_t& at) {
    const auto start = text.find(open, at);
    if (start == std::string_view::npos) {
        at = std::string_view::npos;
        return "";
    }
    const auto end = text.find(close, start + open.size());
    at = end == std::string_view::npos ? end : end + close.size();
    return std::string(text.substr(start + open.size(), end - start - open.size()));
}

// One character cell: a single UTF-8 character and two colours written "#rrggbb" like vga_colours,
// so that they compare as strings.
struct PageCell {
    std::string glyph;
    std::string colour;      // as the style rules give them
    std::string background;
};

struct ShownMenu {
    std::string file;
    std::string level;
    std::vector<std::vector<PageCell>> rows;
};

struct ShownGroup {
    std::string id;
    std::string heading;
    std::vector<ShownMenu> menus;
};

// The colour each class gives, from the page's style sheet: ".f14{color:#ffff55}".
std::map<std::string, std::string> class_colours(std::string_view dom) {
    std::size_t at = 0;
    const std::string style = between(dom, "<style>", "</style>", at);
    std::map<std::string, std::string> colours;
    for (std::size_t rule = style.find('.'); rule != std::string::npos; rule = style.find('.', rule + 1)) {
        const auto brace = style.find('{', rule);
        const auto hash = style.find('#', brace);
        const std::string name = style.substr(rule + 1, brace - rule - 1);
        if (brace == std::string::npos || hash == std::string::npos) break;
        // ".f14{color:#ffff55}" gives f14 the seven characters "#ffff55". The length limit keeps
        // out longer class names that begin with f or b, such as file.
        if ((name[0] == 'f' || name[0] == 'b') && name.size() <= 3) colours[name] = style.substr(hash, 7);
    }
    return colours;
}

std::vector<std::vector<PageCell>> screen_rows(std::string_view pre, const std::map<std::string, std::string>& colours) {
    // The first row exists from the start and each newline opens another, so 24 newlines make 25
    // rows and a newline at the very end would add an empty one.
    std::vector<std::vector<PageCell>> rows(1);
    std::size_t at = 0;
    while (at < pre.size()) {
        if (pre[at] == '\n') {
            rows.emplace_back();
            ++at;
            continue;
        }
        std::size_t next = at;
        const std::string classes = between(pre, "<span class=\"", "\">", next);
        const auto text_end = pre.find("</span>", next);
        // between looks ahead to the next span and would pass over stray text before it, so the
        // characters at the unmoved at are checked too. The loop has to stop here, since at would
        // not advance.
        if (classes.empty() || pre.substr(at, 5) != "<span" || text_end == std::string_view::npos) {
            ADD_FAILURE() << "not a run of cells: " << pre.substr(at, 40);
            break;
        }
        const auto blank = classes.find(' ');
        // The text colour's class comes first: "f14 b1" is split at the blank into f14 and b1. A
        // class without a colour in the style sheet makes at() throw, which fails the test.
        const PageCell look{"", colours.at(classes.substr(0, blank)), colours.at(classes.substr(blank + 1))};
        // A span holds a run of cells of one look. Entities are decoded before the text is split,
        // so "&lt;" fills one cell and not four.
        for (auto& glyph : utf8_characters(decode_entities(pre.substr(next, text_end - next)))) {
            rows.back().push_back(look);
            rows.back().back().glyph = glyph;
        }
        at = text_end + 7;
    }
    return rows;
}

std::vector<ShownGroup> shown_groups(std::string_view dom) {
    const auto colours = class_colours(dom);
    std::vector<ShownGroup> groups;
    std::size_t at = 0;
    for (;;) {
        const auto section = dom.find("<section class=\"group\"", at);
        if (section == std::string_view::npos) break;
        const auto section_end = dom.find("</section>", section);
        // Searching inside this section alone keeps a group from taking the menus of the next one.
        const std::string_view body = dom.substr(section, section_end - section);
        std::size_t in = 0;
        ShownGroup group;
        group.id = between(body, "id=\"", "\"", in);
        group.heading = decode_entities(between(body, "<h2>", "</h2>", in));
        for (;;) {
            // The file, the level and the screen are searched for in the order they stand in, each
            // from where the last one ended. When no further file name is found, figure turns npos
            // and the group is complete.
            std::size_t figure = in;
            ShownMenu menu;
            menu.file = decode_entities(between(body, "<span class=\"file\">", "</span>", figure));
            if (figure == std::string_view::npos) break;
            menu.level = decode_entities(between(body, "<span class=\"level\">", "</span>", figure));
            menu.rows = screen_rows(between(body, "<pre class=\"screen\">", "</pre>", figure), colours);
            group.menus.push_back(std::move(menu));
            in = figure;
        }
        groups.push_back(std::move(group));
        at = section_end;
    }
    return groups;
}

// --- the test -------------------------------------------------------------------------

void expect_cells_of(const ShownMenu& shown, const std::string& menu_bytes) {
    const ScreenImage image = draw_menu_image(menu_bytes);
    ASSERT_EQ(shown.rows.size(), image.rows.size());
    for (std::size_t row = 0; row < image.rows.size(); ++row) {
        ASSERT_EQ(shown.rows[row].size(), 80u) << "row " << row + 1;
        for (std::size_t column = 0; column < 80; ++column) {
            SCOPED_TRACE("row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1));
            // The low byte is the character, the next four bits its colour, the three above them
            // the background. 1E41h is an A in colour 14 (#ffff55) on background 1 (#0000aa). The
            // top bit is not compared.
            const auto cell = image.rows[row][column];
            const auto& page = shown.rows[row][column];
            ASSERT_EQ(page.glyph, cp437_utf8(static_cast<std::uint8_t>(cell & 0xFF)));
            ASSERT_EQ(page.colour, vga_colours[(cell >> 8) & 0x0F]);
            ASSERT_EQ(page.background, vga_colours[(cell >> 12) & 0x07]);
        }
    }
}

TEST(ViewerPageInChromium, EveryCellEveryLevelAndNoMarkup) {
    const std::string chromium = find_chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";

    BbsTree tree;
    HostLists lists = view_testing::sample_lists(40);
    // These two names carry what HTML would read as markup, together with quotes, control bytes
    // and a byte above 7Fh.
    lists.areas[1].name = "<script>alert(1)</script>";
    lists.conferences[0].name = "Q&A \"Board\" \xff\x01\x1b";
    // The levels are given out of order, and the page must sort them as numbers: 5, 10, 100.
    // Sorted as text, 5 would come last.
    view_testing::write_sample_menus(tree, lists, {100, 5, 10});
    // A good menu under a name with no level number in it, which must land in the group after the
    // levels, its <b> shown as text.
    tree.write("DISPLAY/DIRS<b>.BBS", tree.read("DISPLAY/DIRS5.BBS"));

    const auto run = view_testing::run_viewer({"--html", "DISPLAY"}, tree.root());
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    tree.write("menus.html", run.output);
    const std::string dom = dump_dom(chromium, tree.path("menus.html"), tree.path("profile"));
    ASSERT_FALSE(dom.empty()) << "chromium gave no document";

    // The dumped document writes a < within text as an entity, so a plain "<script" could only
    // come from a real element.
    EXPECT_EQ(dom.find("<script"), std::string::npos) << "a name became markup";
    EXPECT_EQ(dom.find("<b>"), std::string::npos) << "a file name became markup";

    const auto groups = shown_groups(dom);
    ASSERT_EQ(groups.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> levels = {
        {"level-5", "5"}, {"level-10", "10"}, {"level-100", "100"}};
    for (std::size_t g = 0; g < levels.size(); ++g) {
        const auto& [id, level] = levels[g];
        SCOPED_TRACE(id);
        EXPECT_EQ(groups[g].id, id);
        EXPECT_EQ(groups[g].heading, "Level " + level);
        ASSERT_EQ(groups[g].menus.size(), 3u);
        const std::array<std::string, 3> files = {"DIRS" + level + ".BBS", "MSG" + level + ".BBS", "DOOR" + level + ".BBS"};
        for (std::size_t m = 0; m < files.size(); ++m) {
            SCOPED_TRACE(files[m]);
            EXPECT_EQ(groups[g].menus[m].file, files[m]);
            EXPECT_EQ(groups[g].menus[m].level, "level " + level);
            expect_cells_of(groups[g].menus[m], tree.read("DISPLAY/" + files[m]));
        }
    }
    EXPECT_EQ(groups[3].heading, "Menus of no level");
    ASSERT_EQ(groups[3].menus.size(), 1u);
    EXPECT_EQ(groups[3].menus[0].file, "DIRS<b>.BBS");
    EXPECT_EQ(groups[3].menus[0].level, "no level");

    // The host name reads as the characters it holds, in its cell's place.
    const auto& dirs10 = groups[1].menus[0];
    std::string second_row;
    for (const auto& cell : dirs10.rows.at(1)) second_row += cell.glyph;
    // Only the first 21 of the name's 25 characters are asked for, so a menu that cuts the name
    // after them still passes.
    EXPECT_NE(second_row.find(" <script>alert(1)</scr"), std::string::npos) << second_row;
}

}  // namespace
}  // namespace zedar
