// An entry's name in its room or, when longer, on the heap: the same text
// either way, whatever it held before and wherever it is copied to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostdata/entries.hpp"

namespace zedar {
namespace {

using Name = EntryText<8>;

TEST(EntryText, HoldsEachTextWholeOnEitherSideOfItsRoom) {
    const std::vector<std::string> texts = {"", "a", "1234567", "12345678", "123456789", std::string(300, 'x'),
                                            std::string("a\0b", 3), "12"};
    Name name;
    for (const std::string& text : texts) {
        name = text;
        EXPECT_EQ(name.view(), text);
        EXPECT_EQ(name.size(), text.size());
        EXPECT_EQ(name.empty(), text.empty());
        const Name copy = name;
        EXPECT_EQ(copy, name);
        EXPECT_EQ(std::string_view(copy), text);
    }
}

TEST(EntryText, TakesATextOfItsOwn) {
    Name name = "123456789";
    name = name.view().substr(2);
    EXPECT_EQ(name.view(), "3456789");
    name = name.view().substr(1, 3);
    EXPECT_EQ(name.view(), "456");
}

TEST(EntryText, EntriesCopyTheirNames) {
    std::vector<DoorEntry> doors(2);
    doors[0].name = std::string(100, 'd');
    doors[1].name = "Short";
    const std::vector<DoorEntry> copies = doors;
    doors[0].name = "changed";
    doors[1].name = "changed";
    EXPECT_EQ(copies[0].name, std::string(100, 'd'));
    EXPECT_EQ(copies[1].name, "Short");
}

}  // namespace
}  // namespace zedar
