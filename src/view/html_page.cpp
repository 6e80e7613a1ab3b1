/*
 * Builds one HTML page as a string: a head with the style sheet, then a section for each group and
 * a figure for each menu in it. A screen row is cut into runs of equal colour attribute, and the
 * classes on a run's span are those the style sheet makes from the palette, so the two must change
 * together. File names, levels, headings, ids and the directory go through html_text, which first
 * mends the bytes to valid UTF-8 and then escapes them; screen cells become UTF-8 through code
 * page 437 and are escaped by the same helper.
 */
#include "view/html_page.hpp"

#include <array>

#include "pc/cp437.hpp"

namespace zedar {
namespace {

// The sixteen colours of the PC's text palette as a VGA shows them.
constexpr std::array<const char*, 16> pc_palette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

constexpr const char* replacement_character = "\xEF\xBF\xBD";

// Going byte by byte is enough: every byte of a multi-byte UTF-8 sequence is 0x80 or above, so
// none can be mistaken for one of these five characters.
void append_escaped(std::string& html, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c; break;
        }
    }
}

// The length of the well-formed UTF-8 sequence at the start, or 0.
std::size_t utf8_sequence_length(std::string_view bytes) {
    // The first byte is read without a check, so the view must not be empty; the loop condition in
    // html_text sees to that.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
        // take one byte.
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The minimum turns away overlong forms: E0 80 80 decodes to 0, below 0x800, and gives 0,
    // while C3 A9 decodes to 0xE9 and gives 2.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void append_style(std::string& html) {
    html +=
        "body{background:#1c1c1c;color:#dddddd;font-family:sans-serif;margin:1em}"
        "h2{border-bottom:1px solid #555;margin-top:2em}"
        "figure{margin:1em 0 2em 0}"
        "figcaption{margin-bottom:.3em;font-family:monospace}"
        "pre.screen{display:inline-block;margin:0;padding:0;background:#000000;"
        "font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",monospace;font-size:16px;line-height:1.2em}"
        // Each run as tall as its line, so that the backgrounds of two rows meet.
        "pre.screen span{display:inline-block;height:1.2em;vertical-align:top;white-space:pre}";
    for (std::size_t colour = 0; colour < pc_palette.size(); ++colour) {
        html += ".f" + std::to_string(colour) + "{color:" + pc_palette[colour] + "}";
    }
    for (std::size_t colour = 0; colour < 8; ++colour) {
        html += ".b" + std::to_string(colour) + "{background-color:" + pc_palette[colour] + "}";
    }
}

// Bit 7 is masked off, as the style sheet has only eight backgrounds: 0x1E gives "f14 b1", and so
// does 0x9E.
std::string colour_classes(std::uint8_t attribute) {
    return "f" + std::to_string(attribute & 0x0F) + " b" + std::to_string((attribute >> 4) & 0x07);
}

// One row: runs of one attribute in one span each.
void append_row(std::string& html, const ScreenRow& row) {
    std::size_t at = 0;
    while (at < row.size()) {
        const auto attribute = static_cast<std::uint8_t>(row[at] >> 8);
        html += "<span class=\"" + colour_classes(attribute) + "\">";
        // The first cell always matches, as the attribute was taken from it, so each turn of the
        // outer loop moves on.
        while (at < row.size() && static_cast<std::uint8_t>(row[at] >> 8) == attribute) {
            append_escaped(html, cp437_utf8(static_cast<std::uint8_t>(row[at] & 0xFF)));
            ++at;
        }
        html += "</span>";
    }
}

void append_menu(std::string& html, const PageMenu& menu) {
    html += "<figure class=\"menu\"><figcaption><span class=\"file\">" + html_text(menu.file_name) +
            "</span> &middot; <span class=\"level\">";
    html += menu.level.empty() ? std::string("no level") : "level " + html_text(menu.level);
    html += "</span></figcaption><pre class=\"screen\">";
    for (std::size_t row = 0; row < menu.image.rows.size(); ++row) {
        // Line breaks show inside pre, so they go between rows and not after the last.
        if (row > 0) {
            html += '\n';
        }
        append_row(html, menu.image.rows[row]);
    }
    html += "</pre></figure>\n";
}

}  // namespace

std::string html_text(std::string_view bytes) {
    std::string utf8;
    while (!bytes.empty()) {
        const std::size_t length = utf8_sequence_length(bytes);
        if (length == 0 || (length == 1 && is_control(static_cast<unsigned char>(bytes[0])))) {
            utf8 += replacement_character;
            // Only one byte is dropped, so a good sequence right after a bad byte is still found:
            // C3 41 gives U+FFFD and then "A".
            bytes.remove_prefix(1);
        } else {
            utf8 += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    std::string html;
    append_escaped(html, utf8);
    return html;
}

std::string html_page(std::string_view directory, const std::vector<PageGroup>& groups) {
    const std::string title = "ZEDAR menus in " + html_text(directory);
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>" + title + "</title>\n<style>";
    append_style(html);
    html += "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
    for (const auto& group : groups) {
        html += "<section class=\"group\" id=\"" + html_text(group.id) + "\">\n<h2>" + html_text(group.heading) +
                "</h2>\n";
        for (const auto& menu : group.menus) {
            append_menu(html, menu);
        }
        html += "</section>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace zedar
