#pragma once
// Texts and the text operations that menu lines are built with. A Text holds
// raw bytes with no character set; positions count from 1, as the BBS's
// own tools count them. Misuse (a negative count, a position below 1, a text
// grown past 32767 bytes) is a fault of the run and takes the error stop.
#include <cstdint>
#include <string>
#include <string_view>

namespace zedar {

using Text = std::string;

inline constexpr std::size_t max_text_length = 32767;

// Stops the run when a text would grow past the limit.
void check_text_length(std::size_t length);
// Appends source to target, keeping the limit.
void append_text(Text& target, std::string_view source);

int text_length(std::string_view text);
Text number_text(int value);
// The number written at the start of the text, as BASIC's VAL reads it:
// &H hexadecimal, &O or & octal, else decimal with E or D exponents.
double number_value(std::string_view text);

Text left_part(std::string_view text, int count);
Text right_part(std::string_view text, int count);
Text middle_part(std::string_view text, int start, int count);
Text repeat_char(int count, int code);
int char_code(std::string_view text);
Text code_char(int code);
int find_text(std::string_view haystack, std::string_view needle, int start = 1);
Text trim_leading_blanks(std::string_view text);
void overwrite_at(Text& target, int start, int count, std::string_view source);
// Negative when a comes before b, 0 when equal, positive when after; bytes unsigned.
int compare_text(std::string_view a, std::string_view b);

// Rounds to the nearest integer, an exact half to the even neighbour.
double round_half_even(double value);

}  // namespace zedar
