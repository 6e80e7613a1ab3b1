#pragma once
// Reading delimited values and whole lines from an input text file, by the
// rules of BASIC's INPUT # and LINE INPUT # that the BBS's files were written
// for. Each call reads exactly what its rule says and nothing more, so the
// calls may be mixed on one file and each begins where the last stopped.
// Reading when no data is left takes the error stop, whose reason names the
// value that was wanted, in the sysop's terms.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/input_text_file.hpp"
#include "text/text.hpp"

namespace zedar {

// What a value stands for in its file, as a reason names it: "the BBS name",
// or a kind and a number ("security level " and 3). Spelled out only when a
// reason needs it, so naming the values of a long list costs nothing.
struct ValueName {
    ValueName(const char* kind, int number = 0) : kind(kind), number(number) {}
    std::string spelled() const { return number == 0 ? std::string(kind) : std::string(kind) + std::to_string(number); }

    const char* kind;
    int number;
};

// One delimited value as text: quoted or not, ended by a comma, a line end
// or the end of the data.
Text read_field(InputTextFile& file, ValueName what = "a value");
// The same value's bytes as they lie in the file's buffer, or in held when
// its rules had to put them together; valid until the file is read again
// or held is changed. A reader of a long list keeps one held for all its
// values, and a value it has no use for is read and left where it lies.
std::string_view read_field(InputTextFile& file, Text& held, ValueName what = "a value");
// One delimited value as a 16-bit integer; a blank ends it too. With
// written, the value's bytes as they were collected go there too, for a
// look at the board to say what a level written as no number was.
std::int16_t read_field_integer(InputTextFile& file, ValueName what = "a value", Text* written = nullptr);
// One whole line, ended by a CR.
Text read_line(InputTextFile& file, ValueName what = "a line");
// True when no data is left; consumes nothing.
bool at_end(InputTextFile& file);

}  // namespace zedar
