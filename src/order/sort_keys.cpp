#include "order/sort_keys.hpp"

namespace zedar {

namespace {
constexpr int network_tag_width = 8;
}

Text area_sort_key(const FileAreaEntry& area, bool by_order_number) {
    if (!by_order_number) return area.name;
    return number_text(area.order_number) + area.name;
}

Text conference_sort_key(const ConferenceEntry& conference, bool by_network_tag) {
    if (!by_network_tag) return conference.name;
    return left_part(conference.network_tag + repeat_char(network_tag_width, ' '), network_tag_width) +
           conference.name;
}

}  // namespace zedar
