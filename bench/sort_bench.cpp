// IndexedStringSort against std::sort of the same keys through the same kind
// of index array with the same folded comparison, on the inputs a list of
// names can take and on one built to defeat a median-of-three quicksort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "order/indexed_sort.hpp"
#include "order/key_compare.hpp"
#include "order/quicksort_adversary.hpp"

namespace zedar {
namespace {

using Keys = std::vector<std::string>;  // keys[v] for entries 1..count

// A name that sorts as its number does, mixed case so folding does work.
std::string numbered_name(int number) {
    // Zero padding makes text order follow number order: 9 becomes 00009 and sorts before 00010.
    // The largest count used, 32767, has five digits, which with the NUL fit the buffer.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d", number);
    return std::string("File Area ") + (number % 2 ? "games " : "GAMES ") + digits;
}

// Slot 0 stays an empty string, so that entry v finds its key at keys[v]; number_of decides which
// place in the sorted order entry v gets.
Keys keys_by_number(int count, int (*number_of)(int entry, int count)) {
    Keys keys(static_cast<std::size_t>(count) + 1);
    for (int v = 1; v <= count; ++v) keys[static_cast<std::size_t>(v)] = numbered_name(number_of(v, count));
    return keys;
}

Keys random_keys(int count) {
    // The constant seed gives both sorts, and repeated runs with the same standard library, the
    // same keys.
    std::mt19937 random(1993);
    std::uniform_int_distribution<int> length(4, 24);
    std::uniform_int_distribution<int> letter(0, 51);
    Keys keys(static_cast<std::size_t>(count) + 1);
    for (int v = 1; v <= count; ++v) {
        for (int n = length(random); n > 0; --n) {
            // 0 to 25 give A to Z and 26 to 51 give a to z: 27 becomes 'b'.
            const int l = letter(random);
            keys[static_cast<std::size_t>(v)] += static_cast<char>(l < 26 ? 'A' + l : 'a' + l - 26);
        }
    }
    return keys;
}

Keys killer_keys(int count) {
    const auto numbers = testing::median_of_three_killer_keys(count);
    Keys keys(numbers.size());
    for (std::size_t v = 1; v < numbers.size(); ++v) keys[v] = numbered_name(numbers[v]);
    return keys;
}

struct Input {
    const char* name;
    Keys (*make)(int count);
};

// With 500 entries, reversed numbers them 499 down to 0, and organ_pipe climbs from 1 to 250 at
// entry 250, repeats 250 at entry 251 and falls back to 1.
const Input inputs[] = {
    {"random", random_keys},
    {"sorted", [](int n) { return keys_by_number(n, [](int v, int) { return v; }); }},
    {"reversed", [](int n) { return keys_by_number(n, [](int v, int count) { return count - v; }); }},
    {"all_equal", [](int n) { return keys_by_number(n, [](int, int) { return 7; }); }},
    {"organ_pipe", [](int n) { return keys_by_number(n, [](int v, int count) { return std::min(v, count + 1 - v); }); }},
    {"m3_killer", killer_keys},
};

// Entry numbers are 16-bit signed, so 32767 is the highest count this table can hold.
std::vector<std::int16_t> file_order(int count) {
    std::vector<std::int16_t> order(static_cast<std::size_t>(count) + 1);
    FillSequence(order, count);
    return order;
}

void run_indexed_string_sort(benchmark::State& state, const Keys& keys, int count) {
    // The views borrow the characters of keys, which must outlive the loop; building them here
    // keeps that cost out of the timing.
    const std::vector<std::string_view> key_table(keys.begin(), keys.end());
    const auto start = file_order(count);
    auto order = start;
    for (auto _ : state) {
        // Each pass must start from file order again, or later passes would sort an already sorted
        // table. The copy is timed, but run_std_sort pays for it too.
        std::copy(start.begin(), start.end(), order.begin());
        IndexedStringSort(key_table, order, count, 0);
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
}

void run_std_sort(benchmark::State& state, const Keys& keys, int count) {
    const auto start = file_order(count);
    auto order = start;
    // Strictly less, as std::sort requires: equal keys must compare false both ways.
    const auto lower = [&keys](std::int16_t u, std::int16_t v) {
        return compare_folded_text(keys[static_cast<std::size_t>(u)], keys[static_cast<std::size_t>(v)]) < 0;
    };
    for (auto _ : state) {
        std::copy(start.begin(), start.end(), order.begin());
        // Slot 0 is no entry, so the sorted range begins at 1.
        std::sort(order.begin() + 1, order.end(), lower);
        benchmark::DoNotOptimize(order.data());
        benchmark::ClobberMemory();
    }
}

void register_all() {
    for (int count : {500, 32767}) {
        for (const auto& input : inputs) {
            // The benchmarks run only after this function has returned, so each lambda holds a
            // share of the keys; both sorts get the same ones.
            const auto keys = std::make_shared<const Keys>(input.make(count));
            const std::string suffix = std::string("/") + input.name + "/" + std::to_string(count);
            benchmark::RegisterBenchmark(("IndexedStringSort" + suffix).c_str(),
                                         [keys, count](benchmark::State& state) {
                                             run_indexed_string_sort(state, *keys, count);
                                         })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("std::sort" + suffix).c_str(),
                                         [keys, count](benchmark::State& state) { run_std_sort(state, *keys, count); })
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

}  // namespace
}  // namespace zedar

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program here, before any keys are built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zedar::register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
