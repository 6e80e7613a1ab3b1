#pragma once
// Inputs that drive the sort core into its worst case, for the stack-depth
// tests and the benchmark. The keys come from McIlroy's adversary ("A Killer
// Adversary for Quicksort"): it runs the real core and settles every
// comparison as late as possible, always letting the candidate pivot be
// small, so the keys it settles on make this very median-of-three quicksort
// split off almost nothing at each step.
#include <cstdint>
#include <vector>

#include "order/indexed_sort.hpp"
#include "order/indexed_sort_core.hpp"
#include "order/key_compare.hpp"

namespace zedar::testing {

// key[v] for entries v = 1..count (key[0] unused); distinct except that the
// last unsettled entries share the highest key.
inline std::vector<int> median_of_three_killer_keys(int count) {
    const int unsettled = count + 1;  // above every settled key
    std::vector<int> key(static_cast<std::size_t>(count) + 1, unsettled);
    int next_settled = 0;
    std::int16_t candidate = 0;
    std::vector<std::int16_t> order(key.size());
    FillSequence(order, count);
    auto settle = [&](std::int16_t v) { key[static_cast<std::size_t>(v)] = next_settled++; };
    auto adversary = [&](std::int16_t u, std::int16_t v) {
        auto& ku = key[static_cast<std::size_t>(u)];
        auto& kv = key[static_cast<std::size_t>(v)];
        if (ku == unsettled && kv == unsettled) settle(u == candidate ? u : v);
        if (ku == unsettled) {
            candidate = u;
        } else if (kv == unsettled) {
            candidate = v;
        }
        return compare_numbers(ku, kv);
    };
    IndexedSortCore(order, count, adversary);
    return key;
}

}  // namespace zedar::testing
