/*
 * Appends one entry's sort key to a string shared by a whole list, writing no separator or length,
 * so a caller must take the string's size around each call to find the key again.
 */
#include "order/sort_keys.hpp"

#include <algorithm>
#include <string_view>

#include "text/text.hpp"

namespace zedar {

void append_area_sort_key(std::string& keys, const FileAreaEntry& area, bool by_order_number) {
    if (by_order_number) keys.append(number_text(area.order_number));
    keys.append(area.name);
}

void append_conference_sort_key(std::string& keys, const ConferenceEntry& conference, bool by_network_tag) {
    if (by_network_tag) {
        constexpr std::size_t network_tag_width = 8;
        static_assert(network_tag_width <= sort_key_lead_room);
        const std::string_view network_tag = conference.network_tag;
        // The cap also keeps the unsigned subtraction below from wrapping on a tag longer than 8.
        const std::size_t kept = std::min(network_tag.size(), network_tag_width);
        keys.append(network_tag.substr(0, kept));
        // A tag of 3 characters gets 5 blanks, so every name starts at byte 8 and is never
        // compared with another key's tag.
        keys.append(network_tag_width - kept, ' ');
    }
    keys.append(conference.name);
}

}  // namespace zedar
