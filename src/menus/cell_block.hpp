#pragma once
// The file bytes of a menu's body, made once for every level. A cell's bytes
// depend only on how a level sees its entry (usable or not; for conferences
// closed, read or write), never on the level itself, so the block keeps one
// stream for each way an entry can be seen: every place of the listing seen
// that way, end to end, with the row end after every full row but the last,
// then the pad cells and the closing line that follow when the last place is
// seen that way. A level's body is copied together place by place, each from
// the stream of the way the level sees it, and ends with the pads and the
// closing line of the way it sees the last place.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "menus/cell_writer.hpp"
#include "menus/menu_frame.hpp"

namespace zedar {

template <std::size_t looks>
class CellBlock {
public:
    // A place is copied a chunk of this many bytes at a time, the last chunk
    // running on past its cell into bytes the next place's copy writes over.
    // A cell and its row end fit one chunk with the BBS's four-character
    // colour codes. So every stream keeps a chunk's bytes to spare past its
    // end, and the room a body is put into has them past its last byte.
    static constexpr std::size_t chunk = 64;

    // For count places, cells_per_row to a row; no cell's bytes pass cell_bound.
    CellBlock(std::size_t count, int cells_per_row, std::size_t cell_bound)
        : count_(count), cells_per_row_(static_cast<std::size_t>(cells_per_row)), cell_bound_(cell_bound) {
        starts_.reserve(count + 1);
        starts_.push_back({});
    }

    // The next place: describe(cell, look) writes its cell as seen each way.
    template <class Describe>
    void add_place(Describe describe) {
        for (std::size_t look = 0; look < looks; ++look) add_cell(look, [&](CellWriter& cell) { describe(cell, look); });
        const std::size_t placed = starts_.size();
        if (placed == 1) fit_streams_to_first_cells();
        if (placed % cells_per_row_ == 0 && placed < count_)
            for (Stream& stream : streams_) end_row(stream, row_end_colour);
        std::array<std::uint32_t, looks>& start = starts_.emplace_back();
        for (std::size_t look = 0; look < looks; ++look) start[look] = static_cast<std::uint32_t>(streams_[look].size);
    }

    // After the last place: pad_cell(cell, look) writes a pad cell after a
    // last place seen that way; the pads fill its row, the closing line ends it.
    template <class PadCell>
    void end_places(PadCell pad_cell) {
        const std::size_t filled = count_ % cells_per_row_;
        for (std::size_t look = 0; look < looks; ++look) {
            if (filled != 0)
                for (std::size_t pad = filled; pad < cells_per_row_; ++pad)
                    add_cell(look, [&](CellWriter& cell) { pad_cell(cell, look); });
            end_row(streams_[look], last_row_colour);
        }
        room_ = chunk;
        for (std::size_t i = 0; i <= count_; ++i) {
            std::size_t widest = 0;
            for (std::size_t look = 0; look < looks; ++look) widest = std::max(widest, size(i, look));
            room_ += widest;
        }
    }

    // How many places the listing has.
    std::size_t count() const { return count_; }

    // The room a level's body is put into: its bytes at most, whichever way
    // it sees each place, and the chunk its last place's copy runs on into.
    std::size_t room() const { return room_; }

    // The body as a level sees it, put at out, which has room(); gives back
    // where it ends. look_at(i) tells how the level sees place i (from 0);
    // after_copy(look, cell) is told where each place's cell went, in order,
    // to put in what changes from level to level within one look (a door's
    // number).
    template <class LookAt, class AfterCopy>
    char* put_body(char* out, LookAt look_at, AfterCopy after_copy) const {
        // First how the level sees every place, from the levels alone; then
        // each place's bytes from the stream of the way it is seen.
        const std::size_t count = count_;
        const auto seen = std::make_unique_for_overwrite<std::uint8_t[]>(count);
        for (std::size_t i = 0; i < count; ++i) seen[i] = static_cast<std::uint8_t>(look_at(i));
        const std::array<std::uint32_t, looks>* const starts = starts_.data();
        std::array<const char*, looks> streams;
        for (std::size_t look = 0; look < looks; ++look) streams[look] = streams_[look].bytes.get();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t look = seen[i];
            const std::size_t start = starts[i][look];
            const std::size_t cell_size = starts[i + 1][look] - start;
            put_chunks(out, streams[look] + start, cell_size);
            after_copy(look, out);
            out += cell_size;
        }
        // The pads and the closing line of the way the level sees the last
        // place; an empty listing ends as a closed place would.
        const std::size_t last = count > 0 ? seen[count - 1] : 0;
        const std::size_t ending = size(count, last);
        std::memcpy(out, streams[last] + starts[count][last], ending);
        return out + ending;
    }

private:
    // Bytes end to end, with room for a cell and a chunk past them.
    struct Stream {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t size = 0;

        char* room(std::size_t at_least) {
            if (capacity - size < at_least + chunk) reserve(std::max(2 * capacity, size + at_least + chunk));
            return bytes.get() + size;
        }
        void reserve(std::size_t wanted) {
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

    // Each stream is given room at once for every place at the size of its
    // first cell, with the row ends, the pads and the closing line: the
    // size it ends at, as a look's cells differ in size only where colour
    // codes of different lengths take turns (a marked area's name). Taken
    // at once, the room is memory the run has held and freed before, from
    // reading the lists; grown a cell at a time, the streams would be
    // copied as they grow and end in memory the run takes afresh.
    void fit_streams_to_first_cells() {
        const std::size_t row_ends =
            (count_ / cells_per_row_ + 1) * (row_end_colour.size() + OutputTextFile::line_end.size());
        for (Stream& stream : streams_)
            stream.reserve(count_ * stream.size + row_ends + (cells_per_row_ + 1) * cell_bound_ + chunk);
    }

    template <class Describe>
    void add_cell(std::size_t look, Describe describe) {
        Stream& stream = streams_[look];
        CellWriter cell(stream.room(cell_bound_));
        describe(cell);
        stream.size = static_cast<std::size_t>(cell.end() - stream.bytes.get());
    }

    // A row's colour code and line end.
    static void end_row(Stream& stream, const ColourCode& colour) {
        stream.append(colour);
        stream.append(OutputTextFile::line_end);
    }

    // A place's bytes, a chunk at a time: a cell fills one at least.
    static void put_chunks(char* out, const char* from, std::size_t size) {
        std::memcpy(out, from, chunk);
        for (std::size_t done = chunk; done < size; done += chunk) std::memcpy(out + done, from + done, chunk);
    }

    // The size of place i seen that way; at count, of the pads and the
    // closing line.
    std::size_t size(std::size_t i, std::size_t look) const {
        const std::size_t end = i < count_ ? starts_[i + 1][look] : streams_[look].size;
        return end - starts_[i][look];
    }

    std::size_t count_;
    std::size_t cells_per_row_;
    std::size_t cell_bound_;
    std::array<Stream, looks> streams_;
    std::vector<std::array<std::uint32_t, looks>> starts_;  // place i's start in each stream at i, the pads' last
    std::size_t room_ = chunk;
};

}  // namespace zedar
