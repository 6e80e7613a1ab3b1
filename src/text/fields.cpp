#include "text/fields.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The plain case, read in place from the buffered bytes: a value with no
// NUL, LF, Ctrl-Z or quote rule in it, ended by a comma or a CR whose next
// byte is buffered too. Anything else is left to the byte-by-byte rules
// above, which then start from the same place: this path takes nothing
// unless it gives the value those rules give.
constexpr unsigned char ctrl_z = 0x1A;

// The bytes that end a plain value, or make it no plain value.
constexpr std::array<bool, 256> stops_plain_value = [] {
    std::array<bool, 256> stops{};
    for (int byte : {nul, lf, cr, comma, static_cast<int>(ctrl_z)}) stops[static_cast<std::size_t>(byte)] = true;
    return stops;
}();

struct PlainValue {
    std::size_t start;  // after the leading blanks
    std::size_t end;    // at the comma or CR
    std::size_t taken;  // up to the end of the delimiter
};

// Flags the eight bytes from bytes that may stop a plain value: every byte
// below 20h and every comma sets its high bit. A borrow may set that of a
// later byte too, which the look-up then turns down; a byte of 80h or more
// never sets it.
std::uint64_t flag_stops(const unsigned char* bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const std::uint64_t commas_zeroed = word ^ (ones * comma);
    return ((word - ones * blank) | (commas_zeroed - ones)) & ~word & highs;
}

// The first stop from at on, or last. Eight bytes are tested at once, so
// that the ordinary bytes of a value cost a fraction of an instruction each;
// only flagged bytes are looked up (a tab is a control byte but no stop).
const unsigned char* next_stop(const unsigned char* at, const unsigned char* const last) {
    for (; last - at >= 8; at += 8) {
        std::uint64_t flagged = flag_stops(at);
        if constexpr (std::endian::native == std::endian::little) {
            for (; flagged != 0; flagged &= flagged - 1) {
                const unsigned char* const byte = at + std::countr_zero(flagged) / 8;
                if (stops_plain_value[*byte]) return byte;
            }
        } else if (flagged != 0) {
            for (const unsigned char* byte = at; byte != at + 8; ++byte)
                if (stops_plain_value[*byte]) return byte;
        }
    }
    while (at != last && !stops_plain_value[*at]) ++at;
    return at;
}

// Where the delimiter at end of a plain value ends: after a comma, or after
// a CR and the LF that follows it; 0 when the value has no plain end (another
// stop, or a CR whose next byte is not buffered yet).
std::size_t delimiter_end(std::string_view bytes, std::size_t end) {
    if (end >= bytes.size()) return 0;
    if (bytes[end] == comma) return end + 1;
    if (bytes[end] != cr || end + 1 == bytes.size()) return 0;
    return bytes[end + 1] == lf ? end + 2 : end + 1;
}

std::optional<PlainValue> plain_value(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && bytes[start] == blank) ++start;
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto end = static_cast<std::size_t>(next_stop(data + start, data + bytes.size()) - data);
    const std::size_t taken = delimiter_end(bytes, end);
    if (taken == 0 || end - start > max_text_length) return std::nullopt;
    return PlainValue{start, end, taken};
}

// A plain text value, its trailing blanks dropped; a view of the buffer,
// valid until the file is read again.
std::optional<std::string_view> read_plain_text(InputTextFile& file) {
    const std::string_view bytes = file.buffered();
    const std::optional<PlainValue> plain = plain_value(bytes);
    // A quote or a tab first brings in the quote and trimming rules.
    if (!plain || (plain->start < plain->end && (bytes[plain->start] == quote || bytes[plain->start] == '\t')))
        return std::nullopt;
    std::size_t end = plain->end;
    while (end > plain->start && bytes[end - 1] == blank) --end;
    file.take(plain->taken);
    return bytes.substr(plain->start, end - plain->start);
}

// A plain decimal integer in range: blanks, an optional minus and one to
// five digits, then the delimiter. Any other byte before the delimiter
// leaves the value to the general rules.
std::optional<std::int16_t> read_plain_integer(InputTextFile& file) {
    constexpr std::size_t most_digits = 5;
    const std::string_view bytes = file.buffered();
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == blank) ++at;
    const bool negative = at < bytes.size() && bytes[at] == '-';
    if (negative) ++at;
    const std::size_t first_digit = at;
    int value = 0;
    for (; at < bytes.size() && at - first_digit <= most_digits && bytes[at] >= '0' && bytes[at] <= '9'; ++at)
        value = value * 10 + (bytes[at] - '0');
    const std::size_t digits = at - first_digit;
    const std::size_t taken = delimiter_end(bytes, at);
    if (digits == 0 || digits > most_digits || taken == 0) return std::nullopt;
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    file.take(taken);
    return static_cast<std::int16_t>(value);
}

// A value the plain case does not take, by the byte-by-byte rules.
Text read_field_slowly(InputTextFile& file, const ValueName& what) {
    int byte = first_byte(file, what);
    if (byte == quote) return read_quoted(file, what);
    return trim_unquoted(collect_unquoted(file, byte, what));
}

}  // namespace

Text read_field(InputTextFile& file, ValueName what) {
    if (std::optional<std::string_view> plain = read_plain_text(file)) return Text(*plain);
    return read_field_slowly(file, what);
}

std::string_view read_field_view(InputTextFile& file, Text& held, ValueName what) {
    if (std::optional<std::string_view> plain = read_plain_text(file)) return *plain;
    held = read_field_slowly(file, what);
    return held;
}

void skip_field(InputTextFile& file, ValueName what) {
    if (!read_plain_text(file)) read_field(file, what);
}

std::int16_t read_field_integer(InputTextFile& file, ValueName what) {
    if (std::optional<std::int16_t> plain = read_plain_integer(file)) return *plain;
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
