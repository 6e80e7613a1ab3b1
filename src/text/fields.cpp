#include "text/fields.hpp"

#include "base/error_stop.hpp"
#include "text/number_scan.hpp"

namespace zedar {
namespace {

constexpr int end_of_data = InputTextFile::end_of_data;
constexpr char nul = 0x00, lf = 0x0A, cr = 0x0D, blank = 0x20, quote = 0x22, comma = 0x2C;

// The bytes with a rule of their own in each kind of value, NUL and Ctrl-Z
// besides; the bytes between them are taken as they stand, a run at a time.
// A run also stops where the file's buffer does, so each reader takes the
// byte after a run by its rules, whatever that byte is.
constexpr StopBytes unquoted_stops{lf, cr, comma};
constexpr StopBytes quoted_stops{quote};
constexpr StopBytes integer_stops{lf, cr, comma, blank};
constexpr StopBytes line_stops{lf, cr};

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

[[noreturn]] void too_long(const ValueName& what) { error_stop(what.spelled() + " is longer than 32767 bytes"); }

void collect(Text& value, int byte, const ValueName& what) {
    if (value.size() == max_text_length) too_long(what);
    value.push_back(static_cast<char>(byte));
}

// Collects the bytes up to the next stop, if any; false when there were
// none. The reading goes no further than the byte that would make the value
// too long, so that a stop for it names the line that byte is on.
bool collect_run(InputTextFile& file, Text& value, const StopBytes& stops, const ValueName& what) {
    const std::size_t room = max_text_length - value.size();
    const std::string_view run = file.read_until(stops, room + 1);
    if (run.size() > room) too_long(what);
    value.append(run);
    return !run.empty();
}

// Skips the blanks before a value and gives its first byte, left unread;
// running out of data before it is a read past the end.
int skip_to_value(InputTextFile& file, const ValueName& what) {
    int byte = file.read_byte();
    while (byte == blank) byte = file.read_byte();
    if (byte == end_of_data) file_ends_before(what);
    file.push_back();
    return byte;
}

// After a CR that ends a value or line: an LF is part of the line end,
// anything else belongs to what comes next.
void finish_line_end(InputTextFile& file) {
    int byte = file.read_byte();
    if (byte != lf && byte != end_of_data) file.push_back();
}

// After a value's last byte: blanks, then a comma or a line end that
// belongs to this value; anything else begins the next value.
void finish_delimiter(InputTextFile& file) {
    int byte = file.read_byte();
    while (byte == blank) byte = file.read_byte();
    if (byte == cr) finish_line_end(file);
    else if (byte != comma && byte != end_of_data) file.push_back();
}

// A value in quotes keeps commas and line ends, and nothing is trimmed;
// the data ending before the closing quote ends the value too.
Text read_quoted(InputTextFile& file, const ValueName& what) {
    file.read_byte();  // the opening quote
    Text value;
    for (;;) {
        collect_run(file, value, quoted_stops, what);
        const int byte = file.read_byte();
        if (byte == quote || byte == end_of_data) break;
        if (byte != nul) collect(value, byte, what);
    }
    finish_delimiter(file);
    return value;
}

// An unquoted value as it was collected, before trimming. An LF does not end
// it: the LF, any LFs after it and one CR right after them are dropped, and
// the value goes on with the next line, as DOS reading runs Unix lines together.
Text collect_unquoted(InputTextFile& file, const ValueName& what) {
    Text value;
    for (;;) {
        collect_run(file, value, unquoted_stops, what);
        int byte = file.read_byte();
        if (byte == end_of_data || byte == comma) return value;
        if (byte == cr) {
            finish_line_end(file);
            return value;
        }
        if (byte == lf) {
            do byte = file.read_byte();
            while (byte == lf || byte == nul);
            if (byte == end_of_data) return value;
            if (byte != cr) file.push_back();
        } else if (byte != nul) {
            collect(value, byte, what);
        }
    }
}

// Leading blanks and tabs go, then trailing blanks; a quote that comes first
// after the leading ones makes the value the text up to the next quote.
void trim_unquoted(Text& value) {
    const auto first = value.find_first_not_of(" \t");
    if (first == Text::npos) {
        value.clear();
    } else if (value[first] == quote) {
        const auto closing = value.find(quote, first + 1);
        if (closing != Text::npos) value.erase(closing);
        value.erase(0, first + 1);
    } else {
        value.erase(value.find_last_not_of(' ') + 1);
        if (first > 0) value.erase(0, first);
    }
}

bool fits_integer(double value) { return value >= -32768 && value <= 32767; }

// The integer value of a collected field: its number, rounded half to even,
// with the run stopped for a value out of range and for a "%" or "&" that
// BASIC would refuse after it.
std::int16_t integer_field_value(std::string_view collected, const ValueName& what) {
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

}  // namespace

Text read_field(InputTextFile& file, ValueName what) {
    if (skip_to_value(file, what) == quote) return read_quoted(file, what);
    Text value = collect_unquoted(file, what);
    trim_unquoted(value);
    return value;
}

// There is no quoted form: a quote is an ordinary byte of the number. An LF
// stays in the collected text, and a CR right after LFs goes on with it.
std::int16_t read_field_integer(InputTextFile& file, ValueName what) {
    skip_to_value(file, what);
    Text collected;
    bool after_lf = false;
    for (;;) {
        if (collect_run(file, collected, integer_stops, what)) after_lf = false;
        const int byte = file.read_byte();
        if (byte == end_of_data || byte == comma) break;
        if (byte == blank) {
            finish_delimiter(file);
            break;
        }
        if (byte == nul) continue;
        if (byte == cr) {
            if (!after_lf) {
                finish_line_end(file);
                break;
            }
            after_lf = false;  // dropped: it ends no line
            continue;
        }
        after_lf = byte == lf;
        collect(collected, byte, what);
    }
    return integer_field_value(collected, what);
}

// Nothing is trimmed; an LF that ends no CR LF pair belongs to the line, and
// so does a CR right after it.
Text read_line(InputTextFile& file, ValueName what) {
    if (file.read_byte() == end_of_data) file_ends_before(what);
    file.push_back();
    Text line;
    bool after_lf = false;
    for (;;) {
        if (collect_run(file, line, line_stops, what)) after_lf = false;
        const int byte = file.read_byte();
        if (byte == end_of_data) break;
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
