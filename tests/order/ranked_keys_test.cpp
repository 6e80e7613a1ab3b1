// The display orders' laid-out keys answer every comparison as the text
// comparisons do on the keys themselves, so the sort's steps, and with them
// the tie order in the menus, stay the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order/key_compare.hpp"
#include "order/ranked_keys.hpp"

namespace zedar {
namespace {

int sign(int value) { return (value > 0) - (value < 0); }

struct Comparison {
    std::string name;
    bool folded;
};

void PrintTo(const Comparison& comparison, std::ostream* out) { *out << comparison.name; }

class RankedKeysAnswer : public ::testing::TestWithParam<Comparison> {
protected:
    int text_compare(std::string_view a, std::string_view b) const {
        return GetParam().folded ? compare_folded_text(a, b) : compare_exact_text(a, b);
    }
    // Every key of the list against every other, in both orders.
    void expect_same_answers(const std::vector<std::string>& keys) const {
        RankedKeys ranked(GetParam().folded, keys.size());
        for (const std::string& key : keys) ranked.add({}, key);
        for (std::size_t u = 1; u <= keys.size(); ++u)
            for (std::size_t v = 1; v <= keys.size(); ++v)
                ASSERT_EQ(sign(ranked.compare(static_cast<std::int16_t>(u), static_cast<std::int16_t>(v))),
                          sign(text_compare(keys[u - 1], keys[v - 1])))
                    << "keys " << u << " and " << v;
    }
};

TEST_P(RankedKeysAnswer, EveryByteAgainstEveryByte) {
    std::vector<std::string> keys;
    for (int byte = 0; byte < 256; ++byte) keys.emplace_back(1, static_cast<char>(byte));
    expect_same_answers(keys);
}

// Keys longer than a word, differing at each place of the first, second and
// last word, one the beginning of another, and empty.
TEST_P(RankedKeysAnswer, KeysAcrossWords) {
    const std::string base = "Games and ANSI art, 1992";
    std::vector<std::string> keys{"", base, base.substr(0, 8), base.substr(0, 9), base.substr(0, 23)};
    for (std::size_t at : {0u, 3u, 7u, 8u, 12u, 15u, 16u, 23u})
        for (char byte : {'a', 'A', '_', '\x8e', ' ', '\0'}) {
            std::string key = base;
            key[at] = byte;
            keys.push_back(key);
        }
    expect_same_answers(keys);
}

// A slot ranks a key's first head_bytes bytes; the rest of a longer key is
// compared as text. Keys around that edge, differing in their last byte,
// one the beginning of another, as long as a file area's name can be.
TEST_P(RankedKeysAnswer, KeysAroundTheHeadsEnd) {
    constexpr std::size_t held = RankedKeys::head_bytes;
    std::string base;
    while (base.size() < 1281) base += "Files and ANSI art ";
    std::vector<std::string> keys;
    for (std::size_t size : {held - 1, held, held + 1, held + 8, std::size_t{1273}, std::size_t{1281}}) {
        const std::string key = base.substr(0, size);
        keys.push_back(key);
        for (char last : {'a', 'A', '\x80', '\0', '~'}) {
            std::string changed = key;
            changed.back() = last;
            keys.push_back(changed);
            keys.push_back(changed + '\0');
        }
    }
    expect_same_answers(keys);
}

TEST_P(RankedKeysAnswer, KeyJoinedFromLeadAndRest) {
    RankedKeys ranked(GetParam().folded, 2);
    ranked.add("Local   ", "Chat");
    ranked.add({}, "Local   Chat");
    EXPECT_EQ(ranked.compare(1, 2), 0);
}

TEST_P(RankedKeysAnswer, LongKeyJoinedFromLeadAndRest) {
    const std::string name(100, 'x');
    const std::string other = name + "y";
    const std::string joined = "RIVERNET" + name;
    RankedKeys ranked(GetParam().folded, 3);
    ranked.add("RIVERNET", name);
    ranked.add({}, joined);
    ranked.add("RIVERNET", other);
    EXPECT_EQ(ranked.compare(1, 2), 0);
    EXPECT_LT(ranked.compare(1, 3), 0);
    EXPECT_GT(ranked.compare(3, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Comparisons, RankedKeysAnswer,
                         ::testing::Values(Comparison{"Folded", true}, Comparison{"Exact", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
