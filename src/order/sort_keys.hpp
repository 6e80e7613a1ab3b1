#pragma once
// The keys that the sort switches order the menus by. They are copies; the
// entries keep their own fields, which the menus show.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "hostdata/entries.hpp"
#include "text/text.hpp"

namespace zedar {

// A key as the two texts it is joined from: a lead held here (an order
// number's digits, or a network tag padded or cut to 8 characters; empty
// when the key is the name alone), then the entry's name.
class SortKey {
public:
    static constexpr std::size_t lead_room = 8;
    using Lead = std::array<char, lead_room>;

    SortKey(std::string_view lead, std::string_view name);
    // The lead made in place: its first lead_size characters.
    SortKey(const Lead& lead, std::size_t lead_size, std::string_view name)
        : lead_(lead), lead_size_(lead_size), name_(name) {}
    std::string_view lead() const { return {lead_.data(), lead_size_}; }
    std::string_view name() const { return name_; }
    Text text() const;

private:
    Lead lead_{};
    std::size_t lead_size_;
    std::string_view name_;
};

// Inline, as the display orders make them in their one pass over a list.

// "/SF": the name; "/SFR": the order number's digits, then the name. The
// digits are compared as text, so order number 10 comes before 9.
inline SortKey area_key(const FileAreaEntry& area, bool by_order_number) {
    if (!by_order_number) return SortKey(SortKey::Lead{}, 0, area.name);
    // The decimal digits of 0 to 255 with no blank, as number_text writes them.
    const unsigned number = area.order_number;
    SortKey::Lead digits{};
    std::size_t count = 0;
    if (number >= 100) digits[count++] = static_cast<char>('0' + number / 100);
    if (number >= 10) digits[count++] = static_cast<char>('0' + number / 10 % 10);
    digits[count++] = static_cast<char>('0' + number % 10);
    return SortKey(digits, count, area.name);
}
inline Text area_sort_key(const FileAreaEntry& area, bool by_order_number) {
    return area_key(area, by_order_number).text();
}

// "/SM": the name; "/SMN": the network tag padded or cut to 8 characters,
// then the name, so a conference's network groups it first.
inline SortKey conference_key(const ConferenceEntry& conference, bool by_network_tag) {
    if (!by_network_tag) return SortKey(SortKey::Lead{}, 0, conference.name);
    constexpr std::size_t network_tag_width = 8;
    static_assert(network_tag_width <= SortKey::lead_room);
    const std::string_view network_tag = conference.network_tag;
    SortKey::Lead tag;
    if (network_tag.size() >= network_tag_width) {
        std::memcpy(tag.data(), network_tag.data(), network_tag_width);  // the common case: a tag cut
    } else {
        tag.fill(' ');
        if (!network_tag.empty()) std::memcpy(tag.data(), network_tag.data(), network_tag.size());
    }
    return SortKey(tag, network_tag_width, conference.name);
}
inline Text conference_sort_key(const ConferenceEntry& conference, bool by_network_tag) {
    return conference_key(conference, by_network_tag).text();
}

}  // namespace zedar
