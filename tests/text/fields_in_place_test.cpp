// Values read in place from a whole buffer must be what the byte-by-byte
// rules give. A file handed out one byte a call never has a whole value
// buffered, so it is read by those rules alone: both readings must agree,
// value by value and stop by stop.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "base/error_stop.hpp"
#include "hostdata/byte_sources.hpp"
#include "support/text_input.hpp"
#include "text/fields.hpp"

namespace zedar {
namespace {

enum class Form { text, view, integer };

// Every value of the file in one form, then how the reading ended.
std::vector<std::string> read_all(InputTextFile file, Form form) {
    std::vector<std::string> results;
    Text held;
    try {
        while (!at_end(file)) {
            switch (form) {
                case Form::text: results.push_back(read_field(file)); break;
                case Form::view: results.emplace_back(read_field_view(file, held)); break;
                case Form::integer: results.push_back(std::to_string(read_field_integer(file))); break;
            }
        }
        results.emplace_back("end");
    } catch (const ErrorStop& stop) {
        results.push_back("stop: " + stop.reason());
    }
    return results;
}

std::vector<std::string> read_in_place(const std::string& bytes, Form form) {
    return read_all(testing::text_input(bytes), form);
}

std::vector<std::string> read_byte_by_byte(const std::string& bytes, Form form) {
    return read_all(InputTextFile(std::make_unique<testing::TricklingSource>(bytes, 1)), form);
}

// The scan tests sixteen and eight bytes at once: a stop is to be found at
// every place in those blocks, behind bytes that look like stops in a test
// of eight bytes but are none (a tab, other control bytes, high bytes, and
// bytes that a borrow from them could flag).
TEST(FieldsInPlace, FindEveryStopAtEveryPlace) {
    const std::vector<std::string> fillers = {"a", "\t", "\x1F", "\x01", "\x7F", "\x80", "\xAC", "\xDF", "\xFF",
                                              "!", "\x2D", "\x2B", "1"};
    const std::vector<std::string> stops = {",", "\r\n", "\r", "\r\r", std::string(1, '\0'), "\n", "\x1A", " ,"};
    for (const std::string& filler : fillers)
        for (const std::string& stop : stops)
            for (std::size_t length = 0; length <= 40; ++length)
                for (std::size_t lead = 0; lead < 3; ++lead) {
                    std::string value;
                    for (std::size_t i = 0; i < length; ++i) value += i % 3 == 2 ? std::string("b") : filler;
                    const std::string bytes = std::string(lead, ' ') + value + stop + "next,7\r\n";
                    for (Form form : {Form::text, Form::view, Form::integer})
                        ASSERT_EQ(read_in_place(bytes, form), read_byte_by_byte(bytes, form))
                            << "filler " << int(static_cast<unsigned char>(filler[0])) << ", stop "
                            << ::testing::PrintToString(stop) << ", length " << length << ", lead " << lead;
                }
}

// "-1.5" as "Minus1Point5": a test name of letters and digits.
std::string spelled_for_a_name(std::string_view text) {
    std::string name;
    for (char byte : text) {
        switch (byte) {
            case '-': name += "Minus"; break;
            case '+': name += "Plus"; break;
            case '.': name += "Point"; break;
            case '&': name += "Amp"; break;
            case '%': name += "Percent"; break;
            case '"': name += "Quote"; break;
            case ' ': name += "Blank"; break;
            case '\t': name += "Tab"; break;
            default: name += std::isalnum(static_cast<unsigned char>(byte)) ? std::string(1, byte) : "Byte";
        }
    }
    return name.empty() ? "Empty" : name;
}

// The integer read in place takes only plain digits with a minus; every
// other number, and every number next to its limits, must come out as the
// general rules read it, or stop the run with the same reason.
class NumbersInPlace : public ::testing::TestWithParam<const char*> {};

TEST_P(NumbersInPlace, AgreeWithTheGeneralRules) {
    for (const char* end : {",", "\r\n", " ,", "\r"}) {
        const std::string bytes = std::string(GetParam()) + end + "9,";
        EXPECT_EQ(read_in_place(bytes, Form::integer), read_byte_by_byte(bytes, Form::integer))
            << ::testing::PrintToString(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, NumbersInPlace,
                         ::testing::Values("0", "7", "-0", "-7", "+7", "00012", "000012", "0000000000012",
                                           "32767", "32768", "-32768", "-32769", "99999", "-99999", "999999",
                                           "--5", "-", "+", "", " ", "  12", "12  ", "1 2", "\t12", "12\t",
                                           "1.5", "2.5", "-2.5", "1E3", "1e3", "1D3", "1E", "1E+", "1E-2",
                                           ".5", "5.", "&H1F", "&HFFFF", "&H10000", "&O17", "&17", "&", "&H",
                                           "12abc", "abc", "12%", "1.5%", "40000%", "12&", "1.5&", "\"12\"",
                                           "1\xFF", "12-3", "0x10"),
                         [](const auto& info) { return spelled_for_a_name(info.param); });

}  // namespace
}  // namespace zedar
