#include "order/display_order.hpp"

#include <cstddef>
#include <vector>

#include "order/indexed_sort.hpp"
#include "order/sort_keys.hpp"
#include "text/text.hpp"

namespace zedar {

namespace {

// The file order, then, when the operator asked for a sort, the entries
// ordered by the keys that key_of builds, small letters as capitals.
template <class List, class KeyOf>
DisplayOrder make_order(const List& entries, bool sorted, KeyOf key_of) {
    const int count = static_cast<int>(entries.size());
    DisplayOrder order(entries.size() + 1, 0);
    FillSequence(order, count);
    if (!sorted) return order;
    std::vector<Text> sort_keys(entries.size() + 1);  // key k is entry k's; key 0 is never read
    std::size_t k = 0;
    for (const auto& entry : entries) sort_keys[++k] = key_of(entry);
    IndexedStringSort(sort_keys, order, count, 0);
    return order;
}

}  // namespace

DisplayOrder make_area_order(const FileAreaList& areas, AreaSort sort) {
    const bool by_order_number = sort == AreaSort::by_order_number;
    return make_order(areas, sort != AreaSort::file_order,
                      [by_order_number](const FileAreaEntry& area) { return area_sort_key(area, by_order_number); });
}

DisplayOrder make_conference_order(const ConferenceList& conferences, ConferenceSort sort) {
    const bool by_network_tag = sort == ConferenceSort::by_network_tag;
    return make_order(conferences, sort != ConferenceSort::file_order, [by_network_tag](const ConferenceEntry& conference) {
        return conference_sort_key(conference, by_network_tag);
    });
}

}  // namespace zedar
