#include "text/fields.hpp"

#include "base/error_stop.hpp"
#include "text/number_scan.hpp"

namespace zedar {
namespace {

constexpr int end_of_data = InputTextFile::end_of_data;
constexpr int nul = 0x00, lf = 0x0A, cr = 0x0D, blank = 0x20, quote = 0x22, comma = 0x2C;

void collect(Text& value, int byte) {
    check_text_length(value.size() + 1);
    value.push_back(static_cast<char>(byte));
}

// The first byte of a value: blanks before it are skipped, and running out
// of data before it is a read past the end.
int first_byte(InputTextFile& file) {
    int byte = file.read_byte();
    while (byte == blank) byte = file.read_byte();
    if (byte == end_of_data) error_stop("the data ends before a value that should follow");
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

Text read_quoted(InputTextFile& file) {
    Text value;
    for (int byte = file.read_byte(); byte != quote && byte != end_of_data; byte = file.read_byte())
        if (byte != nul) collect(value, byte);
    finish_delimiter(file);
    return value;
}

// An unquoted value as it was collected, before trimming. An LF does not end
// it: the LF, any LFs after it and one CR right after them are dropped, and
// the value goes on with the next line.
Text collect_unquoted(InputTextFile& file, int byte) {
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
        if (byte != nul) collect(value, byte);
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

Text read_field(InputTextFile& file) {
    int byte = first_byte(file);
    if (byte == quote) return read_quoted(file);
    return trim_unquoted(collect_unquoted(file, byte));
}

std::int16_t read_field_integer(InputTextFile& file) {
    Text collected;
    bool after_lf = false;
    for (int byte = first_byte(file);; byte = file.read_byte()) {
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
        collect(collected, byte);
    }
    return integer_field_value(collected);
}

std::int16_t integer_field_value(std::string_view collected) {
    NumberScan scan = scan_number(collected);
    double value = scan.value;
    bool exact_integer = !scan.written_as_real && fits_integer(value);
    char after = scan.has_digits && scan.end < collected.size() ? collected[scan.end] : '\0';
    if (after == '%' && !exact_integer) error_stop("a value marked % is not a whole number in range");
    if (after == '&' && scan.written_as_real) error_stop("a value marked & is written as a real number");
    if (!exact_integer) value = round_half_even(value);
    if (!fits_integer(value)) error_stop("a value is outside -32768 to 32767");
    return static_cast<std::int16_t>(value);
}

Text read_line(InputTextFile& file) {
    int byte = file.read_byte();
    if (byte == end_of_data) error_stop("the data ends before a line that should follow");
    Text line;
    bool after_lf = false;
    for (; byte != end_of_data; byte = file.read_byte()) {
        if (byte == cr && !after_lf) {
            finish_line_end(file);
            break;
        }
        if (byte == nul) continue;
        after_lf = byte == lf;
        collect(line, byte);
    }
    return line;
}

bool at_end(InputTextFile& file) { return file.at_end(); }

}  // namespace zedar
