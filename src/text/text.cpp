/*
 * Builds, cuts, searches and compares byte strings, testing each argument before std::string gets
 * it. Counts and positions are checked while still int, since a negative one cast to std::size_t
 * would turn into a huge number. A count that runs past the end of a text is cut to what is there.
 */
#include "text/text.hpp"

#include <algorithm>
#include <cmath>

#include "base/error_stop.hpp"
#include "text/number_scan.hpp"

namespace zedar {

void check_text_length(std::size_t length) {
    if (length > max_text_length) error_stop("a text would be longer than 32767 bytes");
}

// The check comes before the append, so a stop leaves target as it was; a total of exactly 32767
// still passes.
void append_text(Text& target, std::string_view source) {
    check_text_length(target.size() + source.size());
    target.append(source);
}

int text_length(std::string_view text) { return static_cast<int>(text.size()); }

Text number_text(int value) { return std::to_string(value); }

double number_value(std::string_view text) { return scan_number(text).value; }

Text left_part(std::string_view text, int count) {
    if (count < 0) error_stop("a text's left part of a negative length was asked for");
    return Text(text.substr(0, static_cast<std::size_t>(count)));
}

Text right_part(std::string_view text, int count) {
    if (count < 0) error_stop("a text's right part of a negative length was asked for");
    // Without the minimum, the subtraction below would wrap for a count above the size. "abcde"
    // with 2 starts at 3 and gives "de"; with 9 it gives the whole text.
    auto n = std::min(text.size(), static_cast<std::size_t>(count));
    return Text(text.substr(text.size() - n));
}

Text middle_part(std::string_view text, int start, int count) {
    if (start < 1 || count < 0) error_stop("a text's middle part was asked for out of range");
    auto first = static_cast<std::size_t>(start - 1);
    // substr throws when the index lies past the size, so a start beyond the end gives an empty
    // text here. "abcdef", 3, 2 gives "cd".
    if (first >= text.size()) return Text();
    return Text(text.substr(first, static_cast<std::size_t>(count)));
}

Text repeat_char(int count, int code) {
    if (count < 0) error_stop("a character was to be repeated a negative number of times");
    check_text_length(static_cast<std::size_t>(count));
    // Only the low eight bits of code count: 321 gives the same byte as 65, where code_char would
    // stop.
    return Text(static_cast<std::size_t>(count), static_cast<char>(code & 0xFF));
}

int char_code(std::string_view text) {
    if (text.empty()) error_stop("the code of the first character of an empty text was asked for");
    // Through unsigned char, as a byte of 80h or more would come out negative where char is
    // signed.
    return static_cast<unsigned char>(text.front());
}

Text code_char(int code) {
    if (code < 0 || code > 255) error_stop("a character code outside 0 to 255 was asked for");
    return Text(1, static_cast<char>(code));
}

// The result counts from 1 in the whole haystack, not from start, and 0 means not found: "an" in
// "banana" from 3 gives 4.
int find_text(std::string_view haystack, std::string_view needle, int start) {
    if (start < 1) error_stop("a text was searched from a position before its first character");
    if (haystack.empty()) return 0;
    auto first = static_cast<std::size_t>(start - 1);
    if (first >= haystack.size()) return 0;
    auto found = haystack.find(needle, first);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

Text trim_leading_blanks(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? Text() : Text(text.substr(first));
}

void overwrite_at(Text& target, int start, int count, std::string_view source) {
    if (start < 1 || count < 0 || static_cast<std::size_t>(start) > target.size())
        error_stop("a text was to be overwritten out of range");
    auto first = static_cast<std::size_t>(start - 1);
    // The smallest of the three wins, so target never changes its length: "abcde", 4, 5, "xyz" has
    // room for two bytes and becomes "abcxy".
    auto n = std::min({static_cast<std::size_t>(count), target.size() - first, source.size()});
    std::copy_n(source.begin(), n, target.begin() + static_cast<std::ptrdiff_t>(first));
}

int compare_text(std::string_view a, std::string_view b) {
    // std::string_view compares through char_traits<char>, which orders bytes
    // as unsigned char, the order the menus' exact comparison wants.
    int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

double round_half_even(double value) {
    double lower = std::floor(value);
    double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    // floor goes down for negative values too: -2.5 has lower -3, which is odd, and gives -2; 2.5
    // gives 2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace zedar
