#pragma once
// The keys that the sort switches order the menus by. They are copies; the
// entries keep their own fields, which the menus show.
#include <array>
#include <string_view>

#include "hostdata/entries.hpp"
#include "text/text.hpp"

namespace zedar {

// A key as the two texts it is joined from: a lead held here (an order
// number's digits, or a network tag padded or cut to 8 characters; empty
// when the key is the name alone), then the entry's name.
class SortKey {
public:
    static constexpr std::size_t lead_room = 8;
    using Lead = std::array<char, lead_room>;

    SortKey(std::string_view lead, std::string_view name);
    // The lead made in place: its first lead_size characters.
    SortKey(const Lead& lead, std::size_t lead_size, std::string_view name)
        : lead_(lead), lead_size_(lead_size), name_(name) {}
    std::string_view lead() const { return {lead_.data(), lead_size_}; }
    std::string_view name() const { return name_; }
    Text text() const;

private:
    Lead lead_{};
    std::size_t lead_size_;
    std::string_view name_;
};

// "/SF": the name; "/SFR": the order number's digits, then the name. The
// digits are compared as text, so order number 10 comes before 9.
SortKey area_key(const FileAreaEntry& area, bool by_order_number);
inline Text area_sort_key(const FileAreaEntry& area, bool by_order_number) {
    return area_key(area, by_order_number).text();
}

// "/SM": the name; "/SMN": the network tag padded or cut to 8 characters,
// then the name, so a conference's network groups it first.
SortKey conference_key(const ConferenceEntry& conference, bool by_network_tag);
inline Text conference_sort_key(const ConferenceEntry& conference, bool by_network_tag) {
    return conference_key(conference, by_network_tag).text();
}

}  // namespace zedar
