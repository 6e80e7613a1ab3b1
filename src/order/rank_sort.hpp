#pragma once
// The display orders' sort, made cheap: IndexedSortCore's result with
// RankedKeys::compare, reached without the thousands of key comparisons
// whose unpredictable branches cost most of its time.
#include <cstdint>
#include <span>

#include "order/ranked_keys.hpp"

namespace zedar {

// Leaves order[1..count] (a sequence of the entry positions 1..count) exactly
// as IndexedSortCore(order, count, keys.compare) would, equal keys included.
void SortByKeyRanks(std::span<std::int16_t> order, int count, const RankedKeys& keys);

}  // namespace zedar
