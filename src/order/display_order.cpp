#include "order/display_order.hpp"

#include <cstddef>

#include "order/indexed_sort.hpp"
#include "order/sort_keys.hpp"
#include "text/text.hpp"

namespace zedar {

namespace {

bool has_switch(std::string_view switches, std::string_view name) { return find_text(switches, name) != 0; }

// The file order, then, when asked, sorted by the keys the given routine
// builds, letters folded.
template <class Entry, class MakeKey>
DisplayOrder make_order(const std::vector<Entry>& entries, bool sorted, MakeKey make_key) {
    const int count = static_cast<int>(entries.size());
    DisplayOrder order(entries.size() + 1, 0);
    FillSequence(order, count);
    if (!sorted) return order;
    std::vector<Text> sort_keys(entries.size() + 1);
    for (std::size_t k = 1; k <= entries.size(); ++k) sort_keys[k] = make_key(entries[k - 1]);
    IndexedStringSort(sort_keys, order, count, 0);
    return order;
}

}  // namespace

DisplayOrder make_area_order(const FileAreaList& areas, std::string_view switches) {
    const bool by_order_number = has_switch(switches, "/SFR");
    return make_order(areas, has_switch(switches, "/SF"),
                      [by_order_number](const FileAreaEntry& area) { return area_sort_key(area, by_order_number); });
}

DisplayOrder make_conference_order(const ConferenceList& conferences, std::string_view switches) {
    const bool by_network_tag = has_switch(switches, "/SMN");
    return make_order(conferences, has_switch(switches, "/SM"), [by_network_tag](const ConferenceEntry& conference) {
        return conference_sort_key(conference, by_network_tag);
    });
}

}  // namespace zedar
