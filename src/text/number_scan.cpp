#include "text/number_scan.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zedar {
namespace {

bool is_leading_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_inner_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < radix ? value : -1;
}

std::int32_t held_whole(double value) {
    constexpr double bound = NumberScan::whole_bound;
    return static_cast<std::int32_t>(value < -bound ? -bound : value > bound ? bound : value);
}

// &H and &O numbers: a pattern of 16 bits is read as signed, so &HFFFF is -1;
// anything wider stays large and is out of range for an integer.
NumberScan scan_radix(std::string_view text, std::size_t pos, int radix) {
    NumberScan scan;
    double value = 0;
    for (; pos < text.size(); ++pos) {
        int digit = digit_value(text[pos], radix);
        if (digit < 0) break;
        value = value * radix + digit;
        scan.has_digits = true;
    }
    if (value >= 0x8000 && value <= 0xFFFF) value -= 0x10000;
    scan.value = value;
    scan.whole = held_whole(value);
    scan.end = pos;
    return scan;
}

// The value of a decimal number as the scan took it (a sign, digits, a
// point, an exponent letter and the exponent, with any inner blanks among
// them), rounded to the nearest double. from_chars takes "e" or "E" for the
// exponent and no inner blanks, so a number written otherwise is given to
// it in that form. from_chars leaves a number beyond a double's range
// without a value; strtod gives it the infinity or the 0 it lies nearest to.
double decimal_value(std::string_view number, bool taken_as_written) {
    std::string cleaned;
    if (!taken_as_written) {
        for (char c : number)
            if (!is_inner_space(c)) cleaned += c == 'D' || c == 'd' ? 'e' : c;
        number = cleaned;
    }
    if (number.front() == '+') number.remove_prefix(1);  // a sign from_chars does not take
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range)
        return std::strtod(std::string(number).c_str(), nullptr);
    return value;
}

bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_point(char c) { return c == '.'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A decimal number; once it has begun, blanks, tabs, CRs and LFs inside it
// are passed over, so "1 2" reads as 12.
class DecimalScanner {
public:
    DecimalScanner(std::string_view text, std::size_t pos) : text_(text), start_(pos), pos_(pos) {}

    NumberScan scan(bool with_value) {
        NumberScan scan;
        const bool negative = take_if(is_sign) && text_[pos_ - 1] == '-';
        bool digits = take_digits(&scan.whole);
        if (take_if(is_point)) {
            scan.written_as_real = true;
            digits = take_digits() || digits;
        }
        if (!digits) return NumberScan{};
        scan.has_digits = true;
        if (negative) scan.whole = -scan.whole;
        if (take_if(is_exponent_letter)) {
            scan.written_as_real = true;
            if (text_[pos_ - 1] == 'D' || text_[pos_ - 1] == 'd') taken_as_written_ = false;
            take_if(is_sign);
            take_digits();
        }
        if (with_value) scan.value = decimal_value(text_.substr(start_, pos_ - start_), taken_as_written_);
        scan.end = pos_;
        return scan;
    }

private:
    // Takes the next byte that counts when it is accepted, passing over
    // inner blanks once the number has begun.
    bool take_if(bool (*accepts)(char)) {
        std::size_t p = pos_;
        if (p > start_)
            while (p < text_.size() && is_inner_space(text_[p])) ++p;
        if (p >= text_.size() || !accepts(text_[p])) return false;
        if (p != pos_) taken_as_written_ = false;
        pos_ = p + 1;
        return true;
    }

    // The digits of a whole number are counted into *whole as well.
    bool take_digits(std::int32_t* whole = nullptr) {
        bool any = false;
        while (take_if(is_digit)) {
            any = true;
            if (whole) *whole = std::min(*whole * 10 + (text_[pos_ - 1] - '0'), NumberScan::whole_bound);
        }
        return any;
    }

    std::string_view text_;
    std::size_t start_;
    std::size_t pos_;                // just past the last byte taken
    bool taken_as_written_ = true;  // no inner blank and no "D" exponent among them
};

}  // namespace

NumberScan scan_number(std::string_view text, bool with_value) {
    std::size_t pos = 0;
    while (pos < text.size() && is_leading_space(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '&') {
        char kind = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (kind == 'H' || kind == 'h') return scan_radix(text, pos + 2, 16);
        if (kind == 'O' || kind == 'o') return scan_radix(text, pos + 2, 8);
        return scan_radix(text, pos + 1, 8);
    }
    return DecimalScanner(text, pos).scan(with_value);
}

}  // namespace zedar
