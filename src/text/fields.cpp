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

// One value or line being read, and the bytes its rules collect for it.
// Most values are a single run of the file's buffer, and their bytes are
// left there. They are put together in held when a second piece joins them
// (the bytes after a dropped NUL or line end, a byte after the end of the
// buffer) and before a read fills the buffer anew; so every read of the
// value goes through here, and its bytes stay valid until the file is read
// again.
class ValueReading {
public:
    ValueReading(InputTextFile& file, Text& held, const ValueName& what) : file_(file), held_(held), what_(what) {
        held_.clear();
    }

    int read_byte() {
        if (file_.buffer_used_up() && !run_.empty()) put_together();
        return file_.read_byte();
    }
    void push_back() { file_.push_back(); }

    // Collects the bytes up to the next stop, if any; false when there were
    // none. The reading goes no further than the byte that would make the
    // value too long, so that a stop for it names the line that byte is on.
    bool collect_run(const StopBytes& stops) {
        const std::size_t room = max_text_length - held_.size() - run_.size();
        const std::string_view run = file_.read_until(stops, room + 1);
        if (run.size() > room) too_long(what_);
        if (run.empty()) return false;
        if (!run_.empty()) put_together();
        run_ = run;
        return true;
    }
    void collect(int byte) {
        if (held_.size() + run_.size() == max_text_length) too_long(what_);
        put_together();
        held_.push_back(static_cast<char>(byte));
    }

    std::string_view bytes() {
        if (held_.empty()) return run_;
        put_together();
        return held_;
    }
    const ValueName& what() const { return what_; }

private:
    void put_together() {
        held_.append(run_);
        run_ = {};
    }

    InputTextFile& file_;
    Text& held_;             // the bytes put together, then
    std::string_view run_;   // those still in the buffer
    const ValueName& what_;
};

// Skips the blanks before a value and gives its first byte, left unread;
// running out of data before it is a read past the end.
int skip_to_value(ValueReading& value) {
    int byte = value.read_byte();
    while (byte == blank) byte = value.read_byte();
    if (byte == end_of_data) file_ends_before(value.what());
    value.push_back();
    return byte;
}

// After a CR that ends a value or line: an LF is part of the line end,
// anything else belongs to what comes next.
void finish_line_end(ValueReading& value) {
    int byte = value.read_byte();
    if (byte != lf && byte != end_of_data) value.push_back();
}

// After a value's last byte: blanks, then a comma or a line end that
// belongs to this value; anything else begins the next value.
void finish_delimiter(ValueReading& value) {
    int byte = value.read_byte();
    while (byte == blank) byte = value.read_byte();
    if (byte == cr) finish_line_end(value);
    else if (byte != comma && byte != end_of_data) value.push_back();
}

// A value in quotes keeps commas and line ends, and nothing is trimmed;
// the data ending before the closing quote ends the value too.
void collect_quoted(ValueReading& value) {
    value.read_byte();  // the opening quote
    for (;;) {
        value.collect_run(quoted_stops);
        const int byte = value.read_byte();
        if (byte == quote || byte == end_of_data) break;
        if (byte != nul) value.collect(byte);
    }
    finish_delimiter(value);
}

// An unquoted value as it is collected, before trimming. An LF does not end
// it: the LF, any LFs after it and one CR right after them are dropped, and
// the value goes on with the next line, as DOS reading runs Unix lines together.
void collect_unquoted(ValueReading& value) {
    for (;;) {
        value.collect_run(unquoted_stops);
        int byte = value.read_byte();
        if (byte == end_of_data || byte == comma) return;
        if (byte == cr) {
            finish_line_end(value);
            return;
        }
        if (byte == lf) {
            do byte = value.read_byte();
            while (byte == lf || byte == nul);
            if (byte == end_of_data) return;
            if (byte != cr) value.push_back();
        } else if (byte != nul) {
            value.collect(byte);
        }
    }
}

// Leading blanks and tabs go, then trailing blanks; a quote that comes first
// after the leading ones makes the value the text up to the next quote.
std::string_view trimmed(std::string_view value) {
    while (!value.empty() && (value.front() == blank || value.front() == '\t')) value.remove_prefix(1);
    if (!value.empty() && value.front() == quote) {
        value.remove_prefix(1);
        return value.substr(0, value.find(quote));
    }
    while (!value.empty() && value.back() == blank) value.remove_suffix(1);
    return value;
}

// There is no quoted form: a quote is an ordinary byte of the number. A
// blank ends it too. An LF stays in the collected text, and a CR right after
// LFs goes on with it.
void collect_integer(ValueReading& value) {
    bool after_lf = false;
    for (;;) {
        if (value.collect_run(integer_stops)) after_lf = false;
        const int byte = value.read_byte();
        if (byte == end_of_data || byte == comma) return;
        if (byte == blank) {
            finish_delimiter(value);
            return;
        }
        if (byte == nul) continue;
        if (byte == cr) {
            if (!after_lf) {
                finish_line_end(value);
                return;
            }
            after_lf = false;  // dropped: it ends no line
            continue;
        }
        after_lf = byte == lf;
        value.collect(byte);
    }
}

// Nothing is trimmed; an LF that ends no CR LF pair belongs to the line, and
// so does a CR right after it.
void collect_line(ValueReading& line) {
    bool after_lf = false;
    for (;;) {
        if (line.collect_run(line_stops)) after_lf = false;
        const int byte = line.read_byte();
        if (byte == end_of_data) return;
        if (byte == cr && !after_lf) {
            finish_line_end(line);
            return;
        }
        if (byte == nul) continue;
        after_lf = byte == lf;
        line.collect(byte);
    }
}

bool fits_integer(double value) { return value >= -32768 && value <= 32767; }

// The integer value of a collected field: a whole number within range as it
// is written, any other number rounded half to even, with the run stopped
// for a value out of range and for a "%" or "&" that BASIC would refuse
// after it.
std::int16_t integer_field_value(std::string_view collected, const ValueName& what) {
    const NumberScan scan = scan_number(collected, false);
    const bool whole_in_range = !scan.written_as_real && fits_integer(scan.whole);
    const char after = scan.has_digits && scan.end < collected.size() ? collected[scan.end] : '\0';
    const auto refuse = [&](std::string_view why) {
        error_stop(what.spelled() + " is " + shown_value(collected) + ", " + std::string(why));
    };
    if (after == '%' && !whole_in_range) refuse("but a number marked % must be a whole number from -32768 to 32767");
    if (after == '&' && scan.written_as_real) refuse("but a number marked & must be written without a point or exponent");
    if (whole_in_range) return static_cast<std::int16_t>(scan.whole);
    const double value = round_half_even(scan.written_as_real ? scan_number(collected).value : scan.whole);
    if (!fits_integer(value)) refuse("outside -32768 to 32767");
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::string_view read_field(InputTextFile& file, Text& held, ValueName what) {
    ValueReading value(file, held, what);
    if (skip_to_value(value) == quote) {
        collect_quoted(value);
        return value.bytes();
    }
    collect_unquoted(value);
    return trimmed(value.bytes());
}

Text read_field(InputTextFile& file, ValueName what) {
    Text held;
    return Text(read_field(file, held, what));
}

std::int16_t read_field_integer(InputTextFile& file, ValueName what, Text* written) {
    Text held;
    ValueReading value(file, held, what);
    skip_to_value(value);
    collect_integer(value);
    if (written) written->assign(value.bytes());
    return integer_field_value(value.bytes(), what);
}

Text read_line(InputTextFile& file, ValueName what) {
    Text held;
    ValueReading line(file, held, what);
    if (line.read_byte() == end_of_data) file_ends_before(what);
    line.push_back();
    collect_line(line);
    return Text(line.bytes());
}

bool at_end(InputTextFile& file) { return file.at_end(); }

}  // namespace zedar
