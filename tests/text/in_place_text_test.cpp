// A text held in place when short and in a Text when longer: the bytes
// are the same either way, through copies, moves and new assignments.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "text/in_place_text.hpp"

namespace zedar {
namespace {

// Bytes of every value, NUL and high bytes among them, so that a byte lost
// or cut short at the border between the two holdings shows.
std::string bytes_of_length(std::size_t length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>(i * 37 % 256);
    return bytes;
}

class InPlaceTextLengths : public ::testing::TestWithParam<std::size_t> {};

TEST_P(InPlaceTextLengths, HoldItsBytesThroughCopiesAndMoves) {
    const std::string bytes = bytes_of_length(GetParam());
    const InPlaceText text(std::string_view{bytes});
    EXPECT_EQ(text.view(), bytes);
    EXPECT_EQ(text.size(), bytes.size());
    EXPECT_EQ(text.empty(), bytes.empty());

    InPlaceText copied = text;
    EXPECT_EQ(copied.view(), bytes);
    InPlaceText moved = std::move(copied);
    EXPECT_EQ(moved.view(), bytes);
    EXPECT_EQ(text.view(), bytes);
}

TEST_P(InPlaceTextLengths, TakeTheBytesOfANewAssignment) {
    const std::string bytes = bytes_of_length(GetParam());
    for (std::size_t before : {std::size_t{3}, InPlaceText::room + 20}) {
        InPlaceText text(bytes_of_length(before));
        text.assign(bytes);
        EXPECT_EQ(text.view(), bytes) << "after a text of " << before;
        text = InPlaceText(bytes_of_length(before));
        EXPECT_EQ(text.view(), bytes_of_length(before)) << "after a text of " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, InPlaceTextLengths,
                         ::testing::Values(0, 1, InPlaceText::room - 1, InPlaceText::room, InPlaceText::room + 1,
                                           1273, max_text_length),
                         [](const auto& info) { return "Length" + std::to_string(info.param); });

TEST(InPlaceText, ComparesByItsBytes) {
    const InPlaceText local = "Local";
    EXPECT_TRUE(local == "Local");
    EXPECT_FALSE(local == "Local ");
    EXPECT_TRUE(InPlaceText(std::string(100, 'x')) == std::string(100, 'x'));
    EXPECT_FALSE(InPlaceText(std::string(100, 'x')) == std::string(99, 'x'));
    EXPECT_TRUE(InPlaceText() == "");
}

}  // namespace
}  // namespace zedar
