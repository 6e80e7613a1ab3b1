#include "order/sort_keys.hpp"

#include <algorithm>
#include <string_view>

namespace zedar {

void append_area_sort_key(Text& keys, const FileAreaEntry& area, bool by_order_number) {
    if (by_order_number) keys.append(number_text(area.order_number));
    keys.append(area.name);
}

void append_conference_sort_key(Text& keys, const ConferenceEntry& conference, bool by_network_tag) {
    if (by_network_tag) {
        static_assert(sort_key_lead_room == 8, "the network tag's part of a key is 8 characters");
        const std::string_view network_tag = conference.network_tag;
        const std::size_t kept = std::min(network_tag.size(), sort_key_lead_room);
        keys.append(network_tag.substr(0, kept));
        keys.append(sort_key_lead_room - kept, ' ');
    }
    keys.append(conference.name);
}

}  // namespace zedar
