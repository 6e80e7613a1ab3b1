#pragma once
// Reading a number from the start of a text the way BASIC's VAL does, with
// what the integer reader needs to know beyond the value.
#include <cstddef>
#include <string_view>

namespace zedar {

struct NumberScan {
    double value = 0;
    bool has_digits = false;
    bool written_as_real = false;  // a decimal point or an exponent was written
    std::size_t end = 0;           // index just past the number's last byte
};

NumberScan scan_number(std::string_view text);

}  // namespace zedar
