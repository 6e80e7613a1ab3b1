#include "order/sort_keys.hpp"

#include <cstddef>
#include <string_view>

namespace zedar {

namespace {

// The lead's first lead_size bytes, padded with blanks, then the name.
Text joined(std::string_view lead, std::size_t lead_size, std::string_view name) {
    Text key(lead_size + name.size(), ' ');
    lead.copy(key.data(), lead_size);
    name.copy(key.data() + lead_size, name.size());
    return key;
}

}  // namespace

Text area_sort_key(const FileAreaEntry& area, bool by_order_number) {
    if (!by_order_number) return Text(std::string_view(area.name));
    const Text digits = number_text(area.order_number);
    return joined(digits, digits.size(), area.name);
}

Text conference_sort_key(const ConferenceEntry& conference, bool by_network_tag) {
    constexpr std::size_t network_tag_width = 8;
    if (!by_network_tag) return Text(std::string_view(conference.name));
    return joined(conference.network_tag, network_tag_width, conference.name);
}

}  // namespace zedar
