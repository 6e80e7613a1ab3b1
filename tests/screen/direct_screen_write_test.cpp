/*
 * Runs DirectScreenWrite against a fake display adapter and checks the words it stores in video
 * memory. The fake answers BIOS lookups from the values it was built with, moves its beam one step
 * at each look at the status port, and records each store with the interrupt and retrace state of
 * that moment. A test builds an adapter, writes one text and then reads the recorded stores. Rows
 * and columns count from 1, and the last argument of a write is the no-wait value: 0 asks for a
 * wait on a colour display.
 */
#include "screen/direct_screen_write.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zedar {
namespace {

// A display adapter that records every store and models the beam: the status
// port reads as "in retrace" for a few looks, then "drawing" for a few more.
class FakeAdapter final : public DisplayHardware {
public:
    struct Store {
        std::uint16_t segment;
        std::uint16_t offset;
        std::uint16_t value;
        bool interrupts_off;
        int retraces_started;  // retrace starts seen since the previous store
        bool in_retrace;       // the last look at the status port saw a retrace
    };

    FakeAdapter(std::uint16_t controller_port, std::uint16_t columns_word, std::uint16_t page_length)
        : port_(controller_port), columns_(columns_word), page_length_(page_length) {}

    // A byte read at a word's own offset gives the low half, as in little-endian memory: a column
    // word of 0150h reads as 50h, which is 80.
    std::uint8_t bios_byte(std::uint16_t offset) const override {
        return static_cast<std::uint8_t>(bios_word(offset) & 0xFF);
    }
    std::uint16_t bios_word(std::uint16_t offset) const override {
        switch (offset) {
        case bios_screen_columns: return columns_;
        case bios_page_length: return page_length_;
        case bios_controller_port: return port_;
        default: return 0;
        }
    }
    std::uint8_t read_port(std::uint16_t port) override {
        ++status_reads;
        // This expectation does not end the test, and the beam moves on whatever the port, so a
        // wait on a wrong port is reported and still comes to an end.
        EXPECT_EQ(port, port_ + 6) << "the status port is the controller port + 6";
        // Looks 0 and 1 of every five are in the retrace: it starts in one.
        const bool retrace = beam_position_++ % 5 < 2;
        // A retrace counts when it begins, not at each look that sees it. Looks 0 and 1 belong to
        // the one already running, looks 2 to 4 are drawing, and look 5 counts the first start.
        if (retrace && !last_look_in_retrace_) {
            ++retraces_since_store_;
        }
        last_look_in_retrace_ = retrace;
        // Bits 0 and 3 go up together, so the fake does not tell horizontal from vertical retrace.
        return retrace ? 0x09 : 0x00;
    }
    void store_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) override {
        stores.push_back(Store{segment, offset, value, !interrupts_on, retraces_since_store_, last_look_in_retrace_});
        // Starting again from zero makes each record hold the starts since the store before it,
        // not a running total.
        retraces_since_store_ = 0;
    }
    void disable_interrupts() override { interrupts_on = false; }
    void enable_interrupts() override { interrupts_on = true; }

    std::vector<Store> stores;
    int status_reads = 0;
    bool interrupts_on = true;

private:
    std::uint16_t port_;
    std::uint16_t columns_;
    std::uint16_t page_length_;
    int beam_position_ = 0;
    bool last_look_in_retrace_ = true;  // so the retrace in progress at the start does not count
    int retraces_since_store_ = 0;
};

FakeAdapter colour_adapter() { return FakeAdapter(colour_controller_port, 80, 4096); }
FakeAdapter monochrome_adapter() { return FakeAdapter(monochrome_controller_port, 80, 4096); }

// A cell takes two bytes. Row 2, column 3 of 80 columns is (1 * 80 + 2) * 2 = 164.
std::uint16_t offset_of(int row, int column, int columns = 80) {
    return static_cast<std::uint16_t>(((row - 1) * columns + column - 1) * 2);
}

TEST(DirectScreenWrite, BannerOnColourDisplayWaitsForOneRetracePerCharacter) {
    auto adapter = colour_adapter();
    DirectScreenWrite(adapter, "ZEDAR V1.0a", 5, 1, 2, 0, 0);

    ASSERT_EQ(adapter.stores.size(), 11u);
    const std::string banner = "ZEDAR V1.0a";
    for (std::size_t i = 0; i < banner.size(); ++i) {
        const auto& store = adapter.stores[i];
        SCOPED_TRACE("character " + std::to_string(i + 1));
        EXPECT_EQ(store.segment, colour_segment);
        EXPECT_EQ(store.offset, offset_of(5, static_cast<int>(i) + 1));
        // The attribute is the high byte and the character the low one: Z in attribute 2 is 025Ah.
        // The cast keeps a char of 80h or more from spreading its sign into the attribute.
        EXPECT_EQ(store.value, 0x0200 | static_cast<std::uint8_t>(banner[i]));
        EXPECT_TRUE(store.interrupts_off);
        // The first character lets the retrace in progress pass and takes the next one.
        EXPECT_EQ(store.retraces_started, 1);
        EXPECT_TRUE(store.in_retrace);
    }
    // Each store was made with interrupts off, so this shows that they are turned on again after
    // the last one.
    EXPECT_TRUE(adapter.interrupts_on);
}

TEST(DirectScreenWrite, EmptyTextTouchesNothing) {
    auto adapter = colour_adapter();
    DirectScreenWrite(adapter, "", 5, 1, 2, 0, 0);
    EXPECT_TRUE(adapter.stores.empty());
    EXPECT_EQ(adapter.status_reads, 0);
}

TEST(DirectScreenWrite, TextPastTheRowGoesOnInTheNextRow) {
    auto adapter = colour_adapter();
    DirectScreenWrite(adapter, std::string(80, 'a') + "bcdef", 3, 1, 7, 0, 1);

    ASSERT_EQ(adapter.stores.size(), 85u);
    for (int column = 1; column <= 5; ++column) {
        // Stores 0 to 79 fill row 3, so column 1 of row 4 is store 80, the letter b, at offset
        // 480.
        const auto& store = adapter.stores[static_cast<std::size_t>(79 + column)];
        EXPECT_EQ(store.offset, offset_of(4, column));
        EXPECT_EQ(store.value & 0xFF, static_cast<unsigned>('b' + column - 1));
    }
}

TEST(DirectScreenWrite, ColourPageOneLiesOnePageLengthFurther) {
    auto adapter = colour_adapter();
    DirectScreenWrite(adapter, "X", 2, 3, 0x1F, 1, 1);
    ASSERT_EQ(adapter.stores.size(), 1u);
    EXPECT_EQ(adapter.stores[0].segment, colour_segment);
    // Page 1 starts at the page length from the BIOS data: 4096 + 164 = 4260.
    EXPECT_EQ(adapter.stores[0].offset, 4096 + offset_of(2, 3));
}

TEST(DirectScreenWrite, MonochromeIgnoresThePageAndNeverWaits) {
    auto adapter = monochrome_adapter();
    // Page 1 and a no-wait value of 0 are both given on purpose; neither may have an effect on
    // this adapter.
    DirectScreenWrite(adapter, "AB", 2, 3, 0x07, 1, 0);
    ASSERT_EQ(adapter.stores.size(), 2u);
    EXPECT_EQ(adapter.stores[0].segment, monochrome_segment);
    EXPECT_EQ(adapter.stores[0].offset, offset_of(2, 3));
    EXPECT_EQ(adapter.stores[1].offset, offset_of(2, 4));
    EXPECT_EQ(adapter.status_reads, 0);
    EXPECT_FALSE(adapter.stores[0].interrupts_off);
}

TEST(DirectScreenWrite, AdapterKindComesFromTheLowByteOfThePort) {
    // Only the low byte B4h marks a monochrome adapter.
    FakeAdapter odd_monochrome(0x05B4, 80, 4096);
    DirectScreenWrite(odd_monochrome, "A", 1, 1, 7, 0, 1);
    EXPECT_EQ(odd_monochrome.stores.at(0).segment, monochrome_segment);

    // B5h is one off in the low byte, so the adapter counts as colour although the high byte is
    // the usual 03h.
    FakeAdapter odd_colour(0x03B5, 80, 4096);
    DirectScreenWrite(odd_colour, "A", 1, 1, 7, 0, 1);
    EXPECT_EQ(odd_colour.stores.at(0).segment, colour_segment);
}

class NoWaitValue : public testing::TestWithParam<std::int16_t> {};

TEST_P(NoWaitValue, AnyNonZeroValueStoresAtOnce) {
    auto adapter = colour_adapter();
    DirectScreenWrite(adapter, "abc", 1, 1, 7, 0, GetParam());
    EXPECT_EQ(adapter.stores.size(), 3u);
    EXPECT_EQ(adapter.status_reads, 0);
    EXPECT_FALSE(adapter.stores.at(0).interrupts_off);
}

// 256 has a low byte of zero and -1 has the sign bit set, so the whole word has to be compared
// with zero, not its low byte or its sign.
INSTANTIATE_TEST_SUITE_P(Values, NoWaitValue, testing::Values<std::int16_t>(1, 256, -1),
                         [](const testing::TestParamInfo<std::int16_t>& info) {
                             // A test name may not hold a minus sign; as an unsigned word, -1
                             // becomes 65535.
                             return "no_wait_" + std::to_string(static_cast<std::uint16_t>(info.param));
                         });

TEST(DirectScreenWrite, RowProductUsesLowBytesOfRowAndColumnCount) {
    // The BIOS word holds 150h; only its low byte, 80, counts. Row 258 is
    // row 2 to an 8-bit multiply.
    FakeAdapter adapter(colour_controller_port, 0x0150, 4096);
    DirectScreenWrite(adapter, "A", 258, 4, 7, 0, 1);
    EXPECT_EQ(adapter.stores.at(0).offset, offset_of(2, 4));
}

TEST(DirectScreenWrite, EveryByteIsStoredAsItIsWithTheAttributeLowByte) {
    auto adapter = colour_adapter();
    // The length is given because the third byte is zero; without it the string would end after
    // two bytes.
    const std::string bytes{"\x0d\x0a\x00\x1b\x07\xff", 6};
    DirectScreenWrite(adapter, bytes, 1, 1, 0x1234, 0, 1);
    ASSERT_EQ(adapter.stores.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Of 1234h the low byte 34h becomes the attribute, so 0Dh is stored as 340Dh. Carriage
        // return, line feed and bell take a cell like any letter and do not move the position.
        EXPECT_EQ(adapter.stores[i].value, 0x3400 | static_cast<std::uint8_t>(bytes[i]));
        EXPECT_EQ(adapter.stores[i].offset, offset_of(1, static_cast<int>(i) + 1));
    }
}

}  // namespace
}  // namespace zedar
