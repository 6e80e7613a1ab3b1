#include "order/rank_sort.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <memory>

#include "order/indexed_sort_core.hpp"

namespace zedar {

namespace {

// A key's head as one long number, its words the most significant first:
// the ranked head's words, then its length number. Two keys' heads compare
// as the keys do, unless both are longer than the head and their heads are
// the same.
using Head = const std::uint64_t*;
constexpr int head_words = RankedKeys::compared_words;
constexpr int head_bits = 64 * head_words;

// The first word in which two heads differ decides. Among the heads of one
// bucket, which share their first bits, that is nearly always the same
// word, so the branches are well predicted.
bool below(Head a, Head b) {
    int w = 0;
    while (w < head_words - 1 && a[w] == b[w]) ++w;
    return a[w] < b[w];
}

bool same_head(Head a, Head b) {
    std::uint64_t differ = 0;
    for (int w = 0; w < head_words; ++w) differ |= a[w] ^ b[w];
    return differ == 0;
}

bool beyond_head(Head head) { return head[head_words - 1] == RankedKeys::beyond_head; }

// The bits of a head from bit `from` (counted from the most significant)
// on, `bits` of them, as a number.
unsigned bits_at(Head head, int from, int bits) {
    const int w = from / 64;
    const int shift = from % 64;
    std::uint64_t window = head[w] << shift;
    if (shift != 0 && w + 1 < head_words) window |= head[w + 1] >> (64 - shift);
    return static_cast<unsigned>(window >> (64 - bits));
}

// Puts entries in ascending order of their heads, equal heads in no
// particular order. A bucket of entries is split by a digit of about as
// many bits as it has entries, taken where their heads begin to differ, and
// each part is split again until it is small enough to sort by comparisons.
// The counts of the digits lead the branches, not comparisons of heads, so
// few of them are mispredicted.
class HeadSort {
public:
    HeadSort(const RankedKeys& keys, std::size_t count)
        : keys_(keys),
          widest_(digit_bits(count)),
          // Pending buckets hold two entries or more and never overlap: at
          // most count / 2 of them, and one place written in vain.
          room_(std::make_unique_for_overwrite<std::uint16_t[]>(2 * count + 2 * (count / 2 + 1) +
                                                                2 * (std::size_t{1} << widest_))),
          spare_(reinterpret_cast<std::int16_t*>(room_.get())),
          digit_of_(room_.get() + count),
          pending_(digit_of_ + count),
          in_bucket_(pending_ + 2 * (count / 2 + 1)),
          next_(in_bucket_ + (std::size_t{1} << widest_)) {}

    void sort(std::int16_t* entries, std::size_t count) {
        std::size_t open = 0;
        push(open, 0, count);
        while (open > 0) {
            --open;
            const std::size_t first = pending_[2 * open];
            split(entries + first, first, pending_[2 * open + 1], open);
        }
    }

private:
    // Few enough entries that sorting them by comparisons costs less than a
    // pass over the digits' buckets.
    static constexpr std::size_t few_heads = 32;
    static constexpr int no_bit = head_bits;

    // About one bucket for each entry, at most 1024.
    static int digit_bits(std::size_t count) { return std::min(10, static_cast<int>(std::bit_width(count))); }

    Head head(std::int16_t entry) const { return keys_.head_of(entry); }

    // Leaves a bucket pending only when it holds more than one entry; the
    // place is written either way, which spares a branch.
    void push(std::size_t& open, std::size_t first, std::size_t count) {
        pending_[2 * open] = static_cast<std::uint16_t>(first);
        pending_[2 * open + 1] = static_cast<std::uint16_t>(count);
        open += count > 1;
    }

    // The bucket of count entries that starts at `first` in the whole array.
    void split(std::int16_t* entries, std::size_t first, std::size_t count, std::size_t& open) {
        if (count <= few_heads) {
            insertion_sort(entries, count);
            return;
        }
        const int from = first_differing_bit(entries, count);
        if (from == no_bit) return;  // all the same head
        const int bits = digit_bits(count);
        const std::size_t digits = std::size_t{1} << bits;
        std::fill_n(in_bucket_, digits, std::uint16_t{0});
        for (std::size_t k = 0; k < count; ++k) {
            digit_of_[k] = static_cast<std::uint16_t>(bits_at(head(entries[k]), from, bits));
            ++in_bucket_[digit_of_[k]];
        }
        std::uint16_t start = 0;
        for (std::size_t d = 0; d < digits; ++d) {
            next_[d] = start;
            start = static_cast<std::uint16_t>(start + in_bucket_[d]);
        }
        for (std::size_t k = 0; k < count; ++k) spare_[next_[digit_of_[k]]++] = entries[k];
        std::copy(spare_, spare_ + count, entries);
        std::size_t bucket = first;
        for (std::size_t d = 0; d < digits; ++d) {
            push(open, bucket, in_bucket_[d]);
            bucket += in_bucket_[d];
        }
    }

    void insertion_sort(std::int16_t* entries, std::size_t count) const {
        for (std::size_t k = 1; k < count; ++k) {
            const std::int16_t moving = entries[k];
            std::size_t at = k;
            for (; at > 0 && below(head(moving), head(entries[at - 1])); --at) entries[at] = entries[at - 1];
            entries[at] = moving;
        }
    }

    // The first bit, counted from the most significant, in which two of the
    // heads differ, or no_bit.
    int first_differing_bit(const std::int16_t* entries, std::size_t count) const {
        const Head first = head(entries[0]);
        std::uint64_t differ[head_words] = {};
        for (std::size_t k = 1; k < count; ++k) {
            const Head other = head(entries[k]);
            for (int w = 0; w < head_words; ++w) differ[w] |= other[w] ^ first[w];
        }
        for (int w = 0; w < head_words; ++w)
            if (differ[w] != 0) return 64 * w + std::countl_zero(differ[w]);
        return no_bit;
    }

    const RankedKeys& keys_;
    int widest_;
    std::unique_ptr<std::uint16_t[]> room_;
    std::int16_t* spare_;       // as many places as entries, for a split's moves
    std::uint16_t* digit_of_;   // the digit of each entry of the bucket being split
    std::uint16_t* pending_;    // the buckets still to split: first entry, count
    std::uint16_t* in_bucket_;  // by digit: how many entries have it
    std::uint16_t* next_;       // by digit: where its next entry goes
};

}  // namespace

void SortByKeyRanks(std::span<std::int16_t> order, int count, const RankedKeys& keys) {
    assert(count >= 0 && count <= 32767);
    if (count < 2) return;
    const auto size = static_cast<std::size_t>(count);
    // One block: the entries by ascending key, then each entry's rank.
    const auto room = std::make_unique_for_overwrite<std::uint16_t[]>(2 * size + 1);
    auto* const ascending = reinterpret_cast<std::int16_t*>(room.get());
    std::uint16_t* const rank_of = room.get() + size;  // by entry position
    for (std::size_t k = 0; k < size; ++k) ascending[k] = static_cast<std::int16_t>(k + 1);
    HeadSort(keys, size).sort(ascending, size);

    // Dense ranks: equal keys share one, a greater key has a greater one. A
    // run of keys longer than the head whose heads are the same is put in
    // order by the whole keys first.
    std::uint16_t rank = 0;
    rank_of[ascending[0]] = 0;
    for (std::size_t k = 1; k < size;) {
        const Head lower = keys.head_of(ascending[k - 1]);
        const Head next = keys.head_of(ascending[k]);
        const bool same = same_head(lower, next);
        if (same && beyond_head(next)) {
            // The run from k - 1 on: its first keeps the rank its place was given.
            std::size_t end = k + 1;
            while (end < size && same_head(keys.head_of(ascending[end]), next)) ++end;
            std::sort(ascending + k - 1, ascending + end,
                      [&keys](std::int16_t u, std::int16_t v) { return keys.compare(u, v) < 0; });
            rank_of[ascending[k - 1]] = rank;
            for (; k < end; ++k) {
                rank = static_cast<std::uint16_t>(rank + (keys.compare(ascending[k - 1], ascending[k]) != 0));
                rank_of[ascending[k]] = rank;
            }
            continue;
        }
        rank = static_cast<std::uint16_t>(rank + !same);
        rank_of[ascending[k]] = rank;
        ++k;
    }

    if (rank == count - 1) {
        // No two keys are equal, so exactly one arrangement of the entries has
        // them ascending; the quicksort, being a correct sort, ends in it
        // whatever its steps, and here it already is.
        std::copy(ascending, ascending + size, order.begin() + 1);
        return;
    }
    // Ties: their order is the quicksort's, so it runs, on ranks that answer
    // every comparison as the keys would.
    IndexedSortCore(order, count, [rank_of](std::int16_t u, std::int16_t v) {
        const std::uint16_t a = rank_of[u];
        const std::uint16_t b = rank_of[v];
        return (a > b) - (a < b);
    });
}

}  // namespace zedar
