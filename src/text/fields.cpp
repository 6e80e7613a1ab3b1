#include "text/fields.hpp"

#include "base/error_stop.hpp"
#include "text/number_scan.hpp"

namespace zedar {
namespace {

constexpr int end_of_data = InputTextFile::end_of_data;
constexpr int nul = 0x00, lf = 0x0A, cr = 0x0D, blank = 0x20, quote = 0x22, comma = 0x2C;

// A value as a reason shows it: printable ASCII only, so that no byte of a
// file reaches the sysop's terminal raw, and short.
std::string shown_value(std::string_view collected) {
    constexpr std::size_t longest = 20;
    std::string shown;
    for (char byte : collected.substr(0, longest)) shown += byte > ' ' && byte < 0x7F ? byte : '?';
    if (collected.size() > longest) shown += "...";
    return shown;
}

[[noreturn]] void file_ends_before(const ValueName& what) { error_stop("the file ends before " + what.spelled()); }

void collect(Text& value, int byte, const ValueName& what) {
    if (value.size() == max_text_length) error_stop(what.spelled() + " is longer than 32767 bytes");
    value.push_back(static_cast<char>(byte));
}

// The first byte of a value: blanks before it are skipped, and running out
// of data before it is a read past the end.
int first_byte(InputTextFile& file, const ValueName& what) {
    int byte = file.read_byte();
    while (byte == blank) byte = file.read_byte();
    if (byte == end_of_data) file_ends_before(what);
    return byte;
}

// After a CR that ends a value or line: an LF is part of the line end,
// anything else belongs to what comes next.
void finish_line_end(InputTextFile& file) {
    int byte = file.read_byte();
    if (byte != lf && byte != end_of_data) file.push_back(byte);
}

// After a value's last byte: blanks, then a comma or a line end that
// belongs to this value; anything else begins the next value.
void finish_delimiter(InputTextFile& file) {
    int byte = file.read_byte();
    while (byte == blank) byte = file.read_byte();
    if (byte == cr) finish_line_end(file);
    else if (byte != comma && byte != end_of_data) file.push_back(byte);
}

Text read_quoted(InputTextFile& file, const ValueName& what) {
    Text value;
    for (int byte = file.read_byte(); byte != quote && byte != end_of_data; byte = file.read_byte())
        if (byte != nul) collect(value, byte, what);
    finish_delimiter(file);
    return value;
}

// An unquoted value as it was collected, before trimming. An LF does not end
// it: the LF, any LFs after it and one CR right after them are dropped, and
// the value goes on with the next line.
Text collect_unquoted(InputTextFile& file, int byte, const ValueName& what) {
    Text value;
    for (;; byte = file.read_byte()) {
        if (byte == end_of_data || byte == comma) return value;
        if (byte == cr) {
            finish_line_end(file);
            return value;
        }
        if (byte == lf) {
            do byte = file.read_byte();
            while (byte == lf || byte == nul);
            if (byte == end_of_data) return value;
            if (byte != cr) file.push_back(byte);
            continue;
        }
        if (byte != nul) collect(value, byte, what);
    }
}

Text trim_unquoted(const Text& raw) {
    auto first = raw.find_first_not_of(" \t");
    if (first == Text::npos) return Text();
    if (raw[first] == quote) {
        auto end = raw.find(quote, first + 1);
        return raw.substr(first + 1, end == Text::npos ? Text::npos : end - first - 1);
    }
    auto last = raw.find_last_not_of(' ');
    return raw.substr(first, last - first + 1);
}

bool fits_integer(double value) { return value >= -32768 && value <= 32767; }

}  // namespace

Text read_field_by_bytes(InputTextFile& file, const ValueName& what) {
    int byte = first_byte(file, what);
    if (byte == quote) return read_quoted(file, what);
    return trim_unquoted(collect_unquoted(file, byte, what));
}

std::int16_t read_field_integer_by_bytes(InputTextFile& file, const ValueName& what) {
    Text collected;
    bool after_lf = false;
    for (int byte = first_byte(file, what);; byte = file.read_byte()) {
        if (byte == end_of_data || byte == comma) break;
        if (byte == blank) {
            finish_delimiter(file);
            break;
        }
        if (byte == cr) {
            if (after_lf) {
                after_lf = false;
                continue;
            }
            finish_line_end(file);
            break;
        }
        if (byte == nul) continue;
        after_lf = byte == lf;
        collect(collected, byte, what);
    }
    return integer_field_value(collected, what);
}

std::int16_t integer_field_value(std::string_view collected, ValueName what) {
    NumberScan scan = scan_number(collected);
    double value = scan.value;
    bool exact_integer = !scan.written_as_real && fits_integer(value);
    char after = scan.has_digits && scan.end < collected.size() ? collected[scan.end] : '\0';
    const auto refuse = [&](std::string_view why) {
        error_stop(what.spelled() + " is " + shown_value(collected) + ", " + std::string(why));
    };
    if (after == '%' && !exact_integer) refuse("but a number marked % must be a whole number from -32768 to 32767");
    if (after == '&' && scan.written_as_real) refuse("but a number marked & must be written without a point or exponent");
    if (!exact_integer) value = round_half_even(value);
    if (!fits_integer(value)) refuse("outside -32768 to 32767");
    return static_cast<std::int16_t>(value);
}

Text read_line(InputTextFile& file, ValueName what) {
    int byte = file.read_byte();
    if (byte == end_of_data) file_ends_before(what);
    Text line;
    bool after_lf = false;
    for (; byte != end_of_data; byte = file.read_byte()) {
        if (byte == cr && !after_lf) {
            finish_line_end(file);
            break;
        }
        if (byte == nul) continue;
        after_lf = byte == lf;
        collect(line, byte, what);
    }
    return line;
}

bool at_end(InputTextFile& file) { return file.at_end(); }

}  // namespace zedar
