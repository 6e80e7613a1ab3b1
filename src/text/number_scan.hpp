#pragma once
// Reading a number from the start of a text the way BASIC's VAL does, with
// what the integer reader needs to know beyond the value.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zedar {

struct NumberScan {
    // Far enough beyond the 16-bit range that a whole number held at it is
    // out of that range as surely as its value.
    static constexpr std::int32_t whole_bound = 1'000'000;

    double value = 0;  // the nearest double to the number, when it was asked for
    bool has_digits = false;
    bool written_as_real = false;  // a decimal point or an exponent was written
    std::size_t end = 0;           // index just past the number's last byte
    // A number written without point or exponent: its value as an integer,
    // held at the bound when it lies beyond it either way.
    std::int32_t whole = 0;
};

// The value of a decimal number as a real takes the most work of a scan,
// and the integer reader needs it only for a number written as a real: a
// whole number within the 16-bit range is its result as it is written.
// So it is worked out only when with_value asks for it.
NumberScan scan_number(std::string_view text, bool with_value = true);

}  // namespace zedar
