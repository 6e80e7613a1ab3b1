/*
 * Allocates the key table and settles comparisons that tie through the whole head.
 */
#include "order/ranked_keys.hpp"

#include "order/key_compare.hpp"

namespace zedar {

// Slots stay uninitialised until add fills them, from slot 1 on.
RankedKeys::RankedKeys(bool folded, std::size_t count)
    : folded_(folded), slots_(std::make_unique_for_overwrite<Slot[]>(count + 1)) {}

int RankedKeys::compare_beyond_heads(const Slot& a, const Slot& b) const {
    return folded_ ? compare_folded_text(a.beyond, b.beyond) : compare_exact_text(a.beyond, b.beyond);
}

}  // namespace zedar
