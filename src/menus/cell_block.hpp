#pragma once
// The file bytes of a body, made once for every level. A cell's bytes depend
// only on how a level sees its entry (usable or not; for conferences write,
// read or closed), so the block keeps one stream for each way: every place
// of the listing seen that way, end to end, with the row ends in place after
// every full row but the last, then the pad cells and the closing line that
// follow when the last place is seen that way. A level's body is then copied
// together from the streams: each place's bytes from the stream of the way
// the level sees it (a long run of places seen alike at once), and the
// closing lines from the stream of the last.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "menus/cell_writer.hpp"
#include "menus/menu_cell.hpp"

namespace zedar {

// The bytes that end a full row that is not the last: its colour code and the line end.
inline constexpr std::string_view row_end_bytes = "@X07\r\n";
// The last row's colour code and line end.
inline constexpr std::string_view last_row_end_bytes = "@X0F\r\n";

template <std::size_t looks>
class CellBlock {
public:
    // A place is copied a chunk of this many bytes at a time: a few vector
    // moves in place of a call. Every stream keeps that many bytes after its
    // end, and the room a body is put into needs that much past it.
    static constexpr std::size_t copy_slack = 64;
    static constexpr std::uint8_t no_look = 0xFF;
    static constexpr std::size_t no_look_size = 8;
    static_assert(looks < no_look);

    // For count places, cells_per_row to a row; no cell's bytes pass cell_bound
    // (its codes, its width and the writer's blank run).
    CellBlock(std::size_t count, int cells_per_row, std::size_t cell_bound)
        : count_(count), cells_per_row_(static_cast<std::size_t>(cells_per_row)), cell_bound_(cell_bound) {
        starts_.reserve(count + 1);
        seen_ = std::make_unique<std::uint8_t[]>(count + no_look_size);
        std::memset(seen_.get() + count, no_look, no_look_size);
        starts_.push_back({});
        // Room for the first cells: they tell the rest.
        for (Stream& stream : streams_) stream.room(cell_bound);
    }

    // The next place: describe(cell, look) writes its cell as seen each way.
    template <class Describe>
    void add_place(Describe describe) {
        for (std::size_t look = 0; look < looks; ++look) add_cell(look, [&](CellWriter& cell) { describe(cell, look); });
        const std::size_t placed = starts_.size();
        if (placed == 1) fit_streams_to_first_cells();
        if (placed % cells_per_row_ == 0 && placed < count_)
            for (Stream& stream : streams_) stream.append(row_end_bytes);
        std::array<std::uint32_t, looks>& start = starts_.emplace_back();
        for (std::size_t look = 0; look < looks; ++look) start[look] = static_cast<std::uint32_t>(stream_size(look));
    }

    // After the last place: pad_cell(cell, look) writes a pad cell after a
    // last place seen that way; the pads fill its row, the closing line ends it.
    template <class PadCell>
    void end_places(PadCell pad_cell) {
        const std::size_t filled = count_ % cells_per_row_;
        std::size_t widest_ending = 0;
        for (std::size_t look = 0; look < looks; ++look) {
            if (filled != 0)
                for (std::size_t pad = filled; pad < cells_per_row_; ++pad)
                    add_cell(look, [&](CellWriter& cell) { pad_cell(cell, look); });
            streams_[look].append(last_row_end_bytes);
            widest_ending = std::max(widest_ending, stream_size(look) - starts_.back()[look]);
        }
        most_bytes_ = widest_ending;
        for (std::size_t i = 0; i < count_; ++i) {
            std::uint32_t widest = 0;
            for (std::size_t look = 0; look < looks; ++look)
                widest = std::max(widest, starts_[i + 1][look] - starts_[i][look]);
            most_bytes_ += widest;
        }
    }

    // What a level's body takes at most, whichever way it sees each place.
    std::size_t most_bytes() const { return most_bytes_; }

    // Where place i (from 0) begins in the stream of a look.
    std::size_t start(std::size_t i, std::size_t look) const { return starts_[i][look]; }

    // The body as a level sees it, put at out, which has most_bytes() +
    // copy_slack bytes of room; gives back where it ends. look_at(i) tells
    // how the level sees place i, 0 to looks - 1; after_copy(look, at) is
    // told where each place's cell was copied to, in order.
    template <class LookAt, class AfterCopy>
    char* put_body(char* out, LookAt look_at, AfterCopy after_copy) const {
        const std::size_t count = count_;
        std::uint8_t* const seen = seen_.get();
        for (std::size_t i = 0; i < count; ++i) seen[i] = static_cast<std::uint8_t>(look_at(i));
        std::size_t changes = 0;
        for (std::size_t i = 1; i < count; ++i) changes += seen[i] != seen[i - 1];
        // A level that sees nearly every place alike (the lowest and the
        // highest) is copied a run at a time; any other, place by place.
        out = changes * places_to_a_run < count ? put_runs(out, seen, after_copy) : put_places(out, seen, after_copy);
        // The pad cells and the closing line in the look of the last place.
        const std::size_t last = count > 0 ? seen[count - 1] : 0;
        const std::size_t ending = starts_[count][last];
        std::memcpy(out, streams_[last].bytes.get() + ending, stream_size(last) - ending);
        return out + (stream_size(last) - ending);
    }

private:
    // Bytes end to end with room to write on past them; what grows is copied.
    struct Stream {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t size = 0;

        char* room(std::size_t at_least) {
            if (capacity - size < at_least + copy_slack) reserve(capacity + at_least);
            return bytes.get() + size;
        }
        // Room for size + more bytes and the slack after them.
        void reserve(std::size_t more) {
            const std::size_t wanted = size + more + copy_slack;
            if (wanted <= capacity) return;
            auto moved = std::make_unique_for_overwrite<char[]>(wanted);
            if (size > 0) std::memcpy(moved.get(), bytes.get(), size);
            bytes = std::move(moved);
            capacity = wanted;
        }
        void append(std::string_view text) {
            std::memcpy(room(text.size()), text.data(), text.size());
            size += text.size();
        }
    };

    // Each stream is given room for every place at the size of its first
    // cell, with the row ends, the pads and the closing line: the bytes the
    // streams take, and no more, so that they fit in memory the run has
    // used and freed before, in place of pages it has never touched. A
    // look's cells differ in size only where colour codes of different
    // lengths take turns (a marked area's name); a stream grows when one does.
    void fit_streams_to_first_cells() {
        const std::size_t rows = count_ / cells_per_row_;
        for (std::size_t look = 0; look < looks; ++look)
            streams_[look].reserve(count_ * stream_size(look) + rows * row_end_bytes.size() +
                                   (cells_per_row_ + 1) * cell_bound_ + last_row_end_bytes.size());
    }

    template <class Describe>
    void add_cell(std::size_t look, Describe describe) {
        Stream& stream = streams_[look];
        CellWriter cell(stream.room(cell_bound_));
        describe(cell);
        stream.size = static_cast<std::size_t>(cell.end() - stream.bytes.get());
    }

    std::size_t stream_size(std::size_t look) const { return streams_[look].size; }

    // A run is worth copying whole when it holds this many places or more:
    // each costs a branch the processor cannot foresee and a call.
    static constexpr std::size_t places_to_a_run = 4;

    // Each run of places seen one way copied whole from its look's stream.
    template <class AfterCopy>
    char* put_runs(char* out, const std::uint8_t* seen, AfterCopy after_copy) const {
        // Locals, not members: every byte stored could be a member, to the compiler.
        const std::array<std::uint32_t, looks>* const starts = starts_.data();
        for (std::size_t first = 0, count = count_; first < count;) {
            const std::size_t look = seen[first];
            const std::size_t end = run_end(seen, first);
            const char* const from = streams_[look].bytes.get() + starts[first][look];
            const std::size_t size = starts[end][look] - starts[first][look];
            if (size <= copy_slack) std::memcpy(out, from, copy_slack);
            else std::memcpy(out, from, size);
            for (std::size_t i = first; i < end; ++i) after_copy(look, out + (starts[i][look] - starts[first][look]));
            out += size;
            first = end;
        }
        return out;
    }

    // Each place copied on its own, without a branch on its look, where
    // the looks change from place to place: its bytes are a row of whole
    // chunks from its look's stream, the last chunk running on past them
    // into the next place, which overwrites it. A cell and its row end fit
    // one chunk in every menu, so the loop over the chunks goes round once
    // and is foreseen.
    template <class AfterCopy>
    char* put_places(char* out, const std::uint8_t* seen, AfterCopy after_copy) const {
        const std::size_t count = count_;
        const std::array<std::uint32_t, looks>* const starts = starts_.data();
        std::array<const char*, looks> streams;
        for (std::size_t look = 0; look < looks; ++look) streams[look] = streams_[look].bytes.get();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t look = seen[i];
            const std::uint32_t start = starts[i][look];
            const std::size_t size = starts[i + 1][look] - start;
            put_chunks(out, streams[look] + start, size);
            after_copy(look, out);
            out += size;
        }
        return out;
    }

    // The first place after first that the level sees another way, or the
    // count: the looks are compared eight at a time, and the word of no look
    // after them ends every run.
    static std::size_t run_end(const std::uint8_t* seen, std::size_t first) {
        const std::uint64_t same = 0x0101010101010101u * seen[first];
        for (std::size_t i = first + 1;; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, seen + i, sizeof word);
            if (const std::uint64_t differ = word ^ same; differ != 0) {
                if constexpr (std::endian::native == std::endian::little)
                    return i + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
                else
                    return i + static_cast<std::size_t>(std::countl_zero(differ)) / 8;
            }
        }
    }

    // Size bytes from from, and after them what else fills their last chunk.
    static void put_chunks(char* out, const char* from, std::size_t size) {
        std::memcpy(out, from, copy_slack);
        for (std::size_t done = copy_slack; done < size; done += copy_slack)
            std::memcpy(out + done, from + done, copy_slack);
    }

    std::size_t count_;
    std::size_t cells_per_row_;
    std::size_t cell_bound_;
    std::array<Stream, looks> streams_;
    std::vector<std::array<std::uint32_t, looks>> starts_;  // place i's start in each stream at i, the ends last
    // How the level being written sees each place, then a word of no look;
    // scratch for put_body alone.
    std::unique_ptr<std::uint8_t[]> seen_;
    std::size_t most_bytes_ = 0;
};

// A body without work on its copied cells.
inline constexpr auto no_cell_work = [](std::size_t, char*) {};

}  // namespace zedar
