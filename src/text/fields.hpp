#pragma once
// Reading delimited values and whole lines from an input text file, by the
// rules of BASIC's INPUT # and LINE INPUT # that the BBS's files were written
// for. Each call reads exactly what its rule says and nothing more. Reading
// when no data is left takes the error stop, whose reason names the value
// that was wanted, in the sysop's terms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/fields_in_place.hpp"
#include "text/input_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

// What a value stands for in its file, as a reason names it: "the BBS name",
// or a kind and a number ("security level " and 3). Spelled out only when a
// reason needs it, so naming the values of a long list costs nothing.
struct ValueName {
    ValueName(const char* kind, int number = 0) : kind(kind), number(number) {}
    std::string spelled() const { return number == 0 ? std::string(kind) : std::string(kind) + std::to_string(number); }

    std::string_view kind;
    int number;
};

// The byte-by-byte rules of a delimited value, for the values that the
// in-place reading leaves to them.
Text read_field_by_bytes(InputTextFile& file, const ValueName& what);
std::int16_t read_field_integer_by_bytes(InputTextFile& file, const ValueName& what);

// One delimited value as text: quoted or not, ended by a comma, a line end
// or the end of the data.
inline Text read_field(InputTextFile& file, ValueName what = "a value") {
    if (std::optional<std::string_view> plain = in_place::read_plain_text(file)) return Text(*plain);
    return read_field_by_bytes(file, what);
}
// One delimited value as read_field gives it, read in place where it can be:
// a view of the file's buffer, or of held when the value had to be put
// together. Valid until the file is read again or held changes.
inline std::string_view read_field_view(InputTextFile& file, Text& held, ValueName what = "a value") {
    if (std::optional<std::string_view> plain = in_place::read_plain_text(file)) return *plain;
    held = read_field_by_bytes(file, what);
    return held;
}
// Reads one delimited value as read_field does, for a caller that does not keep it.
inline void skip_field(InputTextFile& file, ValueName what = "a value") {
    if (!in_place::read_plain_text(file)) read_field_by_bytes(file, what);
}
// One delimited value as a 16-bit integer; a blank ends it too.
inline std::int16_t read_field_integer(InputTextFile& file, ValueName what = "a value") {
    if (std::optional<std::int16_t> plain = in_place::read_plain_integer(file)) return *plain;
    return read_field_integer_by_bytes(file, what);
}
// One whole line, ended by a CR.
Text read_line(InputTextFile& file, ValueName what = "a line");
// True when no data is left; consumes nothing.
bool at_end(InputTextFile& file);

// The integer value of a collected field: its number, rounded half to even,
// with the run stopped for a value out of range and for a "%" or "&" that
// BASIC would refuse after it.
std::int16_t integer_field_value(std::string_view collected, ValueName what = "a value");

}  // namespace zedar
