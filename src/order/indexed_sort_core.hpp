#pragma once
// The one quicksort behind every indexed sort. It rearranges positions
// 1..count of an order array of 16-bit entry positions so that the keys read
// through them ascend; the keys themselves are never moved or copied, and
// the order array is the only thing written. Equal keys end in the order
// these exact steps produce, and that order shows in the finished menus, so
// every step here (pivot choice, exchanges, which part goes first) is part
// of the program's output and must not be "improved".
//
// compare(u, v) receives two entry positions and answers negative, 0 or
// positive for the key of u against the key of v.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <utility>

namespace zedar {

// Room for pending ranges. The range pushed is never more than half of the
// one it came from, so 15 suffice for 32767 entries (9 for 500).
inline constexpr int sort_stack_room = 16;

// What a sort tells the tests about its work. Normal sorts pass
// NoSortStatistics, whose note compiles to nothing.
struct SortStatistics {
    int deepest_stack = 0;
    void note_stack_depth(int depth) { deepest_stack = std::max(deepest_stack, depth); }
};

struct NoSortStatistics {
    void note_stack_depth(int) {}
};

namespace detail {

// Stack entries are unsigned 16-bit, as in the BBS's sort: a part may end
// one past 32767, which a signed 16-bit bound would turn negative.
struct PendingRange {
    std::uint16_t lo = 0;
    std::uint16_t hi = 0;
};

// Positions are worked on as int: lo + hi reaches 65534.
struct PartitionEnds {
    int i;
    int j;
};

// Median of three, then exchanges from both ends around the pivot entry,
// which is fetched afresh each pass because an exchange may have moved it.
template <class Compare>
PartitionEnds partition_range(std::int16_t* order, int lo, int hi, Compare& compare) {
    int mid = (lo + hi) / 2;
    const auto order_two = [order, &compare](int first, int second) {
        if (compare(order[first], order[second]) > 0) std::swap(order[first], order[second]);
    };
    order_two(mid, hi);
    order_two(lo, hi);
    order_two(lo, mid);
    int i = lo;
    int j = hi;
    for (;;) {
        const std::int16_t pivot = order[mid];
        while (compare(order[i], pivot) < 0) ++i;
        while (compare(order[j], pivot) > 0) --j;
        if (j < i) break;
        std::swap(order[i], order[j]);
        if (mid == i) {
            mid = j;
        } else if (mid == j) {
            mid = i;
        }
        ++i;
        --j;
        if (j < i) break;
    }
    return {i, j};
}

inline PendingRange pending(int lo, int hi) {
    return {static_cast<std::uint16_t>(lo), static_cast<std::uint16_t>(hi)};
}

}  // namespace detail

template <class Compare, class Statistics>
void IndexedSortCore(std::span<std::int16_t> order, int count, Compare compare, Statistics& statistics) {
    assert(count >= 0 && count <= 32767);
    assert(count == 0 || static_cast<std::size_t>(count) < order.size());
    std::int16_t* const slots = order.data();
    detail::PendingRange stack[sort_stack_room];
    int top = 0;
    stack[0] = detail::pending(1, count);
    statistics.note_stack_depth(1);
    for (;;) {
        const int lo = stack[top].lo;
        const int hi = stack[top].hi;
        if (hi <= lo) {
            if (top == 0) return;
            --top;
            continue;
        }
        const auto [i, j] = detail::partition_range(slots, lo, hi, compare);
        const int left = std::max(0, j - lo);
        const int right = std::max(0, hi - i);
        // The smaller part goes on top and is sorted first, which bounds the stack.
        const bool left_first = right >= left;
        stack[top] = left_first ? detail::pending(i, hi) : detail::pending(lo, j);
        ++top;
        assert(top < sort_stack_room);
        stack[top] = left_first ? detail::pending(lo, j) : detail::pending(i, hi);
        statistics.note_stack_depth(top + 1);
    }
}

template <class Compare>
void IndexedSortCore(std::span<std::int16_t> order, int count, Compare compare) {
    NoSortStatistics no_statistics;
    IndexedSortCore(order, count, compare, no_statistics);
}

}  // namespace zedar
