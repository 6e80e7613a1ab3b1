/*
 * Makes a sort key from a lead and a name, and joins the two on request.
 */
#include "order/sort_keys.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

#include "order/ranked_keys.hpp"

namespace zedar {

static_assert(SortKey::lead_room <= RankedKeys::lead_room);

// The name is viewed, not copied, so its characters must outlive the key.
SortKey::SortKey(std::string_view lead, std::string_view name) : lead_size_(lead.size()), name_(name) {
    assert(lead.size() <= lead_room);
    std::copy(lead.begin(), lead.end(), lead_.begin());
}

Text SortKey::text() const {
    Text key(lead());
    key.append(name_);
    return key;
}

}  // namespace zedar
