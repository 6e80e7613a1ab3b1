#include "order/display_order.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "order/indexed_sort.hpp"
#include "order/sort_keys.hpp"

namespace zedar {

namespace {

// The file order, then, when the operator asked for a sort, the entries
// ordered by the keys that append_key builds, small letters as capitals.
template <class List, class AppendKey>
DisplayOrder make_order(const List& entries, bool sorted, AppendKey append_key) {
    const int count = static_cast<int>(entries.size());
    DisplayOrder order(entries.size() + 1, 0);
    FillSequence(order, count);
    if (!sorted) return order;

    // Every key, end to end in one string that has room for all of them.
    std::size_t names_size = 0;
    for (const auto& entry : entries) names_size += std::string_view(entry.name).size();
    std::string key_texts;
    key_texts.reserve(entries.size() * sort_key_lead_room + names_size);
    std::vector<std::size_t> key_ends;
    key_ends.reserve(entries.size());
    for (const auto& entry : entries) {
        append_key(key_texts, entry);
        key_ends.push_back(key_texts.size());
    }
    // The table of keys by entry position, made once the string is complete;
    // position 0 is never read.
    std::vector<std::string_view> sort_keys(entries.size() + 1);
    std::size_t start = 0;
    for (std::size_t k = 0; k < key_ends.size(); ++k) {
        sort_keys[k + 1] = std::string_view(key_texts).substr(start, key_ends[k] - start);
        start = key_ends[k];
    }
    IndexedStringSort(sort_keys, order, count, 0);
    return order;
}

}  // namespace

DisplayOrder make_area_order(const FileAreaList& areas, AreaSort sort) {
    const bool by_order_number = sort == AreaSort::by_order_number;
    return make_order(areas, sort != AreaSort::file_order,
                      [by_order_number](std::string& keys, const FileAreaEntry& area) {
                          append_area_sort_key(keys, area, by_order_number);
                      });
}

DisplayOrder make_conference_order(const ConferenceList& conferences, ConferenceSort sort) {
    const bool by_network_tag = sort == ConferenceSort::by_network_tag;
    return make_order(conferences, sort != ConferenceSort::file_order,
                      [by_network_tag](std::string& keys, const ConferenceEntry& conference) {
                          append_conference_sort_key(keys, conference, by_network_tag);
                      });
}

}  // namespace zedar
