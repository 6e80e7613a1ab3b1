#include "order/sort_keys.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

#include "order/ranked_keys.hpp"

namespace zedar {

namespace {
constexpr std::size_t network_tag_width = 8;
static_assert(network_tag_width <= SortKey::lead_room);
static_assert(SortKey::lead_room <= RankedKeys::lead_room);
}  // namespace

SortKey::SortKey(std::string_view lead, std::string_view name) : lead_size_(lead.size()), name_(name) {
    assert(lead.size() <= lead_room);
    std::copy(lead.begin(), lead.end(), lead_.begin());
}

Text SortKey::text() const {
    Text key(lead());
    key.append(name_);
    return key;
}

SortKey area_key(const FileAreaEntry& area, bool by_order_number) {
    if (!by_order_number) return SortKey({}, area.name);
    // The decimal digits of 0 to 255 with no blank, as number_text writes them.
    const unsigned number = area.order_number;
    SortKey::Lead digits{};
    std::size_t count = 0;
    if (number >= 100) digits[count++] = static_cast<char>('0' + number / 100);
    if (number >= 10) digits[count++] = static_cast<char>('0' + number / 10 % 10);
    digits[count++] = static_cast<char>('0' + number % 10);
    return SortKey(digits, count, area.name);
}

SortKey conference_key(const ConferenceEntry& conference, bool by_network_tag) {
    if (!by_network_tag) return SortKey({}, conference.name);
    SortKey::Lead tag;
    tag.fill(' ');
    const std::string_view network_tag = conference.network_tag;
    std::copy_n(network_tag.begin(), std::min(network_tag.size(), network_tag_width), tag.begin());
    return SortKey(tag, network_tag_width, conference.name);
}

}  // namespace zedar
