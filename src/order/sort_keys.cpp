#include "order/sort_keys.hpp"

#include <algorithm>
#include <cassert>

namespace zedar {

namespace {
constexpr std::size_t network_tag_width = 8;
static_assert(network_tag_width <= SortKey::lead_room);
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
    return SortKey(number_text(area.order_number), area.name);
}

SortKey conference_key(const ConferenceEntry& conference, bool by_network_tag) {
    if (!by_network_tag) return SortKey({}, conference.name);
    std::array<char, network_tag_width> tag;
    tag.fill(' ');
    const std::string_view network_tag = conference.network_tag;
    std::copy_n(network_tag.begin(), std::min(network_tag.size(), tag.size()), tag.begin());
    return SortKey({tag.data(), tag.size()}, conference.name);
}

}  // namespace zedar
