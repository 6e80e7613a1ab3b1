/*
 * Emulates a PC text display as two byte arrays: video memory, from the monochrome segment to the
 * end of the colour one, and a BIOS data area. Writes by row and column and raw stores by segment
 * and offset both end in store_at, and cells are read back through load_word, so they share one
 * memory. The cursor, page length and controller port are kept in the BIOS bytes and read from
 * there when needed. A listener is told before a scroll or clear changes the memory, but not about
 * single cell writes.
 */
#include "platform/pc_display.hpp"

#include <algorithm>
#include <cstring>

namespace zedar {
namespace {

constexpr std::uint32_t memory_base = std::uint32_t{monochrome_segment} << 4;
constexpr std::uint32_t memory_size = (std::uint32_t{colour_segment} << 4) + 0x10000 - memory_base;
constexpr std::uint16_t bios_data_size = 0x100;
// The largest multiple of 256 that fits in 16 bits. One byte more and page_length would round up
// to 10000h, which its cast turns into 0.
constexpr std::uint16_t max_page_bytes = 0xFF00;
constexpr std::uint16_t blank_cell = 0x0720;
constexpr std::uint8_t colour_text_mode = 3;
constexpr std::uint8_t monochrome_text_mode = 7;
// The EGA's information byte: 60h is 256 KiB of memory, with the EGA active.
constexpr std::uint8_t ega_present = 0x60;

// The BIOS rounds a page up to a multiple of 256 bytes (80 by 25 gives 4096).
std::uint16_t page_length(int columns, int rows) {
    // For example, 132 by 50 cells take 13200 bytes, which round up to 13312.
    const int bytes = columns * rows * 2;
    return static_cast<std::uint16_t>((bytes + 0xFF) & ~0xFF);
}

}  // namespace

DisplaySize fit_display_size(int columns, int rows) {
    if (columns <= 0 || rows <= 0) {
        return DisplaySize{};  // a terminal that does not know its size
    }
    const int fitted_columns = std::clamp(columns, 1, PcDisplay::max_columns);
    // The columns are fitted first because they decide how many rows a page holds: with 80
    // columns, 65280 / 160 allows at most 408 rows.
    const int rows_in_page = max_page_bytes / (2 * fitted_columns);
    const int fitted_rows = std::clamp(rows, 2, std::min(PcDisplay::max_rows, rows_in_page));
    return DisplaySize{.columns = fitted_columns, .rows = fitted_rows};
}

PcDisplay::PcDisplay(int columns, int rows, DisplayAdapter adapter)
    : columns_(fit_display_size(columns, rows).columns),
      rows_(fit_display_size(columns, rows).rows),
      segment_(adapter == DisplayAdapter::colour ? colour_segment : monochrome_segment),
      bios_data_(bios_data_size, 0),
      memory_(memory_size, 0) {
    for (std::uint32_t address = 0; address + 1 < memory_size; address += 2) {
        // The character byte comes first and the attribute second (20h, 07h), the order load_word
        // puts together again.
        memory_[address] = blank_cell & 0xFF;
        memory_[address + 1] = blank_cell >> 8;
    }
    const bool colour = adapter == DisplayAdapter::colour;
    bios_data_[bios_video_mode] = colour ? colour_text_mode : monochrome_text_mode;
    set_bios_word(bios_screen_columns, static_cast<std::uint16_t>(columns_));
    set_bios_word(bios_page_length, page_length(columns_, rows_));
    set_bios_word(bios_controller_port, colour ? colour_controller_port : monochrome_controller_port);
    bios_data_[bios_screen_rows_less_one] = static_cast<std::uint8_t>(rows_ - 1);
    // An adapter that is neither colour nor monochrome gets the monochrome mode with this byte
    // set, the pair monochrome_on_ega looks for.
    bios_data_[bios_ega_information] = adapter == DisplayAdapter::monochrome ? 0 : ega_present;
}

std::uint8_t PcDisplay::bios_byte(std::uint16_t offset) const {
    return offset < bios_data_size ? bios_data_[offset] : 0;
}

std::uint16_t PcDisplay::bios_word(std::uint16_t offset) const {
    return static_cast<std::uint16_t>(bios_byte(offset) | (bios_byte(static_cast<std::uint16_t>(offset + 1)) << 8));
}

std::uint8_t PcDisplay::read_port(std::uint16_t port) {
    // The beam of the emulated display is in a retrace at every other look,
    // so a writer that waits for a retrace goes on at once.
    if (port == bios_word(bios_controller_port) + status_port_distance) {
        status_ ^= status_retrace_bit;
        return status_;
    }
    return 0xFF;  // nothing answers on other ports
}

void PcDisplay::store_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    // A real-mode address is the segment times 16 plus the offset: B800h:00A0h gives B80A0h. A
    // store outside the video memory is dropped in store_at.
    store_at((std::uint32_t{segment} << 4) + offset, value);
}

bool PcDisplay::monochrome_on_ega() const {
    return bios_byte(bios_video_mode) == monochrome_text_mode && bios_byte(bios_ega_information) != 0;
}

void PcDisplay::write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    // Without this check, column 81 of an 80-column row would land in the first cell of the next
    // row.
    if (row < 1 || row > rows_ || column < 1 || column > columns_) {
        return;
    }
    store_at(cell_address(row, column, 0), static_cast<std::uint16_t>(character | (attribute << 8)));
}

void PcDisplay::scroll_up(int top_row, int bottom_row, std::uint8_t attribute) {
    top_row = std::max(top_row, 1);
    bottom_row = std::min(bottom_row, rows_);
    if (top_row > bottom_row) {
        return;
    }
    // The listener must hear of the scroll while the old rows are still in memory, since it may
    // have to draw them first.
    if (listener_ != nullptr) {
        listener_->before_scroll(top_row, bottom_row);
    }
    const std::size_t row_bytes = static_cast<std::size_t>(columns_) * 2;
    const std::uint32_t top = cell_address(top_row, 1, 0) - memory_base;
    const std::size_t band_bytes = row_bytes * static_cast<std::size_t>(bottom_row - top_row);
    // The two ranges overlap, so this has to be memmove. Scrolling rows 3 to 5 of 80 columns moves
    // 320 bytes, rows 4 and 5 into 3 and 4; row 5 is then blanked. A band of one row moves nothing
    // and is only blanked.
    std::memmove(&memory_[top], &memory_[top + row_bytes], band_bytes);
    const auto blank = static_cast<std::uint16_t>(' ' | (attribute << 8));
    for (int column = 1; column <= columns_; ++column) {
        store_at(cell_address(bottom_row, column, 0), blank);
    }
}

void PcDisplay::clear_page(std::uint8_t attribute) {
    if (listener_ != nullptr) {
        listener_->before_clear();
    }
    const auto blank = static_cast<std::uint16_t>(' ' | (attribute << 8));
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            store_at(cell_address(row, column, 0), blank);
        }
    }
}

void PcDisplay::set_cursor(int row, int column) {
    // The BIOS keeps page 0's cursor as a column byte and a row byte, from 0.
    bios_data_[bios_cursor_positions] = static_cast<std::uint8_t>(std::clamp(column, 1, columns_) - 1);
    // A position off the screen is pulled to the nearest edge, and cursor_row and cursor_column
    // add the 1 back.
    bios_data_[bios_cursor_positions + 1] = static_cast<std::uint8_t>(std::clamp(row, 1, rows_) - 1);
}

void PcDisplay::sound_bell() {
    if (listener_ != nullptr) {
        listener_->bell();
    }
}

std::uint16_t PcDisplay::cell(int row, int column, int page) const {
    return load_word(cell_address(row, column, page));
}

int PcDisplay::cursor_row() const { return bios_data_[bios_cursor_positions + 1] + 1; }

int PcDisplay::cursor_column() const { return bios_data_[bios_cursor_positions] + 1; }

std::uint32_t PcDisplay::cell_address(int row, int column, int page) const {
    const auto offset = static_cast<std::uint32_t>(page) * bios_word(bios_page_length) +
                        static_cast<std::uint32_t>(((row - 1) * columns_ + (column - 1)) * 2);
    // The offset wraps at 64 KiB, so a high page number stays inside the segment. With 80 by 25,
    // row 2, column 3 of page 1 is at 4096 + 82 * 2 = 4260.
    return (std::uint32_t{segment_} << 4) + (offset & 0xFFFF);
}

std::uint16_t PcDisplay::load_word(std::uint32_t address) const {
    // Both bytes of the word must lie inside the memory, hence the test on address + 1.
    if (address < memory_base || address + 1 >= memory_base + memory_size) {
        return 0xFFFF;  // open bus
    }
    const std::uint32_t at = address - memory_base;
    return static_cast<std::uint16_t>(memory_[at] | (memory_[at + 1] << 8));
}

void PcDisplay::store_at(std::uint32_t address, std::uint16_t value) {
    if (address < memory_base || address + 1 >= memory_base + memory_size) {
        return;  // no memory there
    }
    const std::uint32_t at = address - memory_base;
    memory_[at] = static_cast<std::uint8_t>(value & 0xFF);
    memory_[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PcDisplay::set_bios_word(std::uint16_t offset, std::uint16_t value) {
    bios_data_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bios_data_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace zedar
