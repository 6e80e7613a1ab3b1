/*
 * Turns a list of file areas or conferences into a sequence of entry positions counted from 1.
 * Both public functions reduce their sort choice to two flags and a key-building lambda; one
 * shared template then fills the sequence and, when asked, builds a key per entry and sorts by
 * them.
 */
#include "order/display_order.hpp"

#include <cstddef>

#include "order/indexed_sort.hpp"
#include "order/rank_sort.hpp"
#include "order/ranked_keys.hpp"
#include "order/sort_keys.hpp"
#include "text/text.hpp"

namespace zedar {

namespace {

// The file order, then, when asked, sorted by the keys the given routine
// builds, letters folded: IndexedStringSort's steps, on the keys laid out
// for its comparisons.
template <class List, class MakeKey>
DisplayOrder make_order(const List& entries, bool sorted, MakeKey make_key) {
    const int count = static_cast<int>(entries.size());
    // One slot more than there are entries, so slot 0 stays 0: three entries give 0, 1, 2, 3
    // before sorting.
    DisplayOrder order(entries.size() + 1, 0);
    FillSequence(order, count);
    if (!sorted) return order;
    RankedKeys sort_keys(true, entries.size());
    for (const auto& entry : entries) {
        const SortKey key = make_key(entry);
        // The n-th key added becomes entry n's, matching the positions FillSequence wrote.
        sort_keys.add(key.lead(), key.name());
    }
    SortByKeyRanks(order, count, sort_keys);
    return order;
}

}  // namespace

DisplayOrder make_area_order(const FileAreaList& areas, AreaSort sort) {
    // Also false for file_order, where no key is built.
    const bool by_order_number = sort == AreaSort::by_order_number;
    return make_order(areas, sort != AreaSort::file_order,
                      [by_order_number](const FileAreaEntry& area) { return area_key(area, by_order_number); });
}

DisplayOrder make_conference_order(const ConferenceList& conferences, ConferenceSort sort) {
    const bool by_network_tag = sort == ConferenceSort::by_network_tag;
    return make_order(conferences, sort != ConferenceSort::file_order, [by_network_tag](const ConferenceEntry& conference) {
        return conference_key(conference, by_network_tag);
    });
}

}  // namespace zedar
