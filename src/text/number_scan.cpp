#include "text/number_scan.hpp"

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
    scan.end = pos;
    return scan;
}

// The value of a decimal number as the scan wrote it down (a sign, digits,
// a point, "e" and the exponent), rounded to the nearest double. from_chars
// leaves a number beyond a double's range without a value; strtod gives it
// the infinity or the 0 it lies nearest to.
double decimal_value(const std::string& written) {
    const char* first = written.data();
    if (*first == '+') ++first;  // a sign from_chars does not take
    double value = 0;
    if (std::from_chars(first, written.data() + written.size(), value).ec == std::errc::result_out_of_range)
        return std::strtod(written.c_str(), nullptr);
    return value;
}

// A decimal number; once it has begun, blanks, tabs, CRs and LFs inside it
// are passed over, so "1 2" reads as 12.
class DecimalScanner {
public:
    DecimalScanner(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}

    NumberScan scan() {
        take_if([](char c) { return c == '+' || c == '-'; });
        bool digits = take_digits();
        if (take_if([](char c) { return c == '.'; }, '.')) {
            scan_.written_as_real = true;
            digits = take_digits() || digits;
        }
        if (!digits) return NumberScan{};
        scan_.has_digits = true;
        if (take_if([](char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }, 'e')) {
            scan_.written_as_real = true;
            take_if([](char c) { return c == '+' || c == '-'; });
            take_digits();
        }
        scan_.value = decimal_value(cleaned_);
        scan_.end = pos_;
        return scan_;
    }

private:
    // The position of the next byte that counts, passing over inner blanks
    // once the number has begun.
    std::size_t next_position() const {
        std::size_t p = pos_;
        if (!cleaned_.empty())
            while (p < text_.size() && is_inner_space(text_[p])) ++p;
        return p;
    }

    template <class Predicate>
    bool take_if(Predicate accepts, char as = 0) {
        std::size_t p = next_position();
        if (p >= text_.size() || !accepts(text_[p])) return false;
        cleaned_.push_back(as ? as : text_[p]);
        pos_ = p + 1;
        return true;
    }

    bool take_digits() {
        bool any = false;
        while (take_if(is_digit)) any = true;
        return any;
    }

    std::string_view text_;
    std::size_t pos_;
    std::string cleaned_;
    NumberScan scan_;
};

}  // namespace

NumberScan scan_number(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && is_leading_space(text[pos])) ++pos;
    if (pos < text.size() && text[pos] == '&') {
        char kind = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (kind == 'H' || kind == 'h') return scan_radix(text, pos + 2, 16);
        if (kind == 'O' || kind == 'o') return scan_radix(text, pos + 2, 8);
        return scan_radix(text, pos + 1, 8);
    }
    return DecimalScanner(text, pos).scan();
}

}  // namespace zedar
