#pragma once
// The file bytes of a body's cells, end to end in one block, made once
// from the cells' pieces for every level: a level's menu is put together by
// copying them, without describing any cell again.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "menus/menu_cell.hpp"

namespace zedar {

// Where a cell's bytes lie in its block.
struct CellSpan {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

class CellBlock {
public:
    // A cell is copied as a fixed run of this many bytes when it is no
    // longer: a few vector moves in place of a call. The block keeps that
    // many bytes after its last cell, and a copy needs that much room past
    // the end of what it fills.
    static constexpr std::size_t copy_slack = 64;
    static_assert(copy_slack >= MenuCell::blank_run);

    CellBlock() : bytes_(copy_slack, '\0') {}
    void reserve(std::size_t bytes) { bytes_.reserve(bytes + copy_slack); }

    CellSpan add(const MenuCell& cell) {
        const std::size_t at = bytes_.size() - copy_slack;
        const std::size_t size = cell.file_size();
        bytes_.resize(bytes_.size() + size);
        cell.put_file_bytes(bytes_.data() + at);
        return {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)};
    }

    // Copies the cell's bytes to out, which has copy_slack bytes of room
    // past them; gives back where they end.
    char* put(char* out, CellSpan span) const {
        const char* const from = bytes_.data() + span.offset;
        if (span.size <= copy_slack) std::memcpy(out, from, copy_slack);
        else std::memcpy(out, from, span.size);
        return out + span.size;
    }

private:
    std::string bytes_;  // the cells end to end, then copy_slack bytes
};

}  // namespace zedar
