#include "pc/pc_display.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace zedar {
namespace {

constexpr std::uint32_t memory_base = std::uint32_t{monochrome_segment} << 4;
constexpr std::uint32_t memory_size = (std::uint32_t{colour_segment} << 4) + 0x10000 - memory_base;
constexpr std::uint16_t bios_data_size = 0x100;
constexpr std::uint16_t max_page_bytes = 0xFF00;
constexpr std::uint16_t blank_cell = 0x0720;
constexpr std::uint8_t colour_text_mode = 3;
constexpr std::uint8_t monochrome_text_mode = 7;
// The EGA's information byte: 60h is 256 KiB of memory, with the EGA active.
constexpr std::uint8_t ega_present = 0x60;

// The BIOS rounds a page up to a multiple of 256 bytes (80 by 25 gives 4096).
std::uint16_t page_length(int columns, int rows) {
    const int bytes = columns * rows * 2;
    return static_cast<std::uint16_t>((bytes + 0xFF) & ~0xFF);
}

// A clear and every scroll of the preview blank whole rows: the blanks go a
// run of cells at a time.
void fill_blanks(std::uint8_t* cells, int count, std::uint8_t attribute) {
    constexpr std::size_t run_bytes = 32;
    std::array<std::uint8_t, run_bytes> run;
    for (std::size_t at = 0; at < run_bytes; at += 2) {
        run[at] = ' ';
        run[at + 1] = attribute;
    }
    const std::size_t bytes = 2 * static_cast<std::size_t>(count);
    std::size_t at = 0;
    for (; at + run_bytes <= bytes; at += run_bytes) std::memcpy(cells + at, run.data(), run_bytes);
    std::memcpy(cells + at, run.data(), bytes - at);
}

}  // namespace

DisplaySize fit_display_size(int columns, int rows) {
    if (columns <= 0 || rows <= 0) {
        return DisplaySize{};  // a terminal that does not know its size
    }
    const int fitted_columns = std::clamp(columns, 1, PcDisplay::max_columns);
    const int rows_in_page = max_page_bytes / (2 * fitted_columns);
    const int fitted_rows = std::clamp(rows, 2, std::min(PcDisplay::max_rows, rows_in_page));
    return DisplaySize{.columns = fitted_columns, .rows = fitted_rows};
}

PcDisplay::PcDisplay(int columns, int rows, DisplayAdapter adapter)
    : columns_(fit_display_size(columns, rows).columns),
      rows_(fit_display_size(columns, rows).rows),
      segment_(adapter == DisplayAdapter::colour ? colour_segment : monochrome_segment),
      bios_data_(bios_data_size, 0),
      shown_page_((std::uint32_t{segment_} << 4) - memory_base),
      shown_page_bytes_(static_cast<std::uint32_t>(row_bytes() * static_cast<std::size_t>(rows_))),
      row_places_(static_cast<std::size_t>(rows_)),
      row_epochs_(static_cast<std::size_t>(rows_), 0) {
    page_.resize(shown_page_bytes_);
    fill_blanks(page_.data(), columns_ * rows_, blank_cell >> 8);
    put_rows_in_order();
    const bool colour = adapter == DisplayAdapter::colour;
    bios_data_[bios_video_mode] = colour ? colour_text_mode : monochrome_text_mode;
    set_bios_word(bios_screen_columns, static_cast<std::uint16_t>(columns_));
    set_bios_word(bios_page_length, page_length(columns_, rows_));
    set_bios_word(bios_controller_port, colour ? colour_controller_port : monochrome_controller_port);
    bios_data_[bios_screen_rows_less_one] = static_cast<std::uint8_t>(rows_ - 1);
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
    const std::uint32_t address = (std::uint32_t{segment} << 4) + offset;
    store_at(address, value);
    mark_stored(address);
}

bool PcDisplay::monochrome_on_ega() const {
    return bios_byte(bios_video_mode) == monochrome_text_mode && bios_byte(bios_ega_information) != 0;
}

// The text screen puts nearly every character of a preview through here.
void PcDisplay::write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    const auto row_index = static_cast<unsigned>(row - 1);
    const auto column_index = static_cast<unsigned>(column - 1);
    if (row_index >= static_cast<unsigned>(rows_) || column_index >= static_cast<unsigned>(columns_)) {
        return;
    }
    std::uint8_t* at = &page_[row_places_[row_index] + 2 * column_index];
    at[0] = character;
    at[1] = attribute;
    row_epochs_[row_index] = epoch_;
}

// The text screen puts every run of glyphs of a preview through here.
void PcDisplay::write_run(int row, int column, std::string_view characters, std::uint8_t attribute) {
    const auto row_index = static_cast<unsigned>(row - 1);
    if (row_index >= static_cast<unsigned>(rows_) || characters.empty()) {
        return;
    }
    if (column < 1) {
        // The cells left of the row's start take nothing.
        characters.remove_prefix(std::min(characters.size(), static_cast<std::size_t>(1 - static_cast<long long>(column))));
        column = 1;
    }
    if (column > columns_) {
        return;
    }
    const std::size_t count = std::min(characters.size(), static_cast<std::size_t>(columns_ + 1 - column));
    if (count == 0) {
        return;
    }
    std::uint8_t* const at = &page_[row_places_[row_index] + 2 * static_cast<std::size_t>(column - 1)];
    // Video memory holds each cell as its character, then its attribute.
    for (std::size_t cell = 0; cell < count; ++cell) {
        at[2 * cell] = static_cast<std::uint8_t>(characters[cell]);
        at[2 * cell + 1] = attribute;
    }
    row_epochs_[row_index] = epoch_;
}

void PcDisplay::scroll_up(int top_row, int bottom_row, std::uint8_t attribute) {
    top_row = std::max(top_row, 1);
    bottom_row = std::min(bottom_row, rows_);
    if (top_row > bottom_row) {
        return;
    }
    if (listener_ != nullptr) {
        listener_->before_scroll(top_row, bottom_row);
    }
    // The top row's memory becomes the new bottom row.
    const auto band = row_places_.begin() + (top_row - 1);
    std::rotate(band, band + 1, row_places_.begin() + bottom_row);
    fill_blanks(&page_[row_places_[static_cast<std::size_t>(bottom_row - 1)]], columns_, attribute);
    mark_changed(top_row, bottom_row);
}

void PcDisplay::clear_page(std::uint8_t attribute) {
    if (listener_ != nullptr) {
        listener_->before_clear();
    }
    put_rows_in_order();
    fill_blanks(page_.data(), columns_ * rows_, attribute);
    mark_changed(1, rows_);
}

void PcDisplay::set_cursor(int row, int column) {
    // The BIOS keeps page 0's cursor as a column byte and a row byte, from 0.
    bios_data_[bios_cursor_positions] = static_cast<std::uint8_t>(std::clamp(column, 1, columns_) - 1);
    bios_data_[bios_cursor_positions + 1] = static_cast<std::uint8_t>(std::clamp(row, 1, rows_) - 1);
}

void PcDisplay::sound_bell() {
    if (listener_ != nullptr) {
        listener_->bell();
    }
}

std::uint16_t PcDisplay::cell_elsewhere(int row, int column, int page) const {
    return load_word(cell_address(row, column, page));
}

int PcDisplay::cursor_row() const { return bios_data_[bios_cursor_positions + 1] + 1; }

int PcDisplay::cursor_column() const { return bios_data_[bios_cursor_positions] + 1; }

std::uint32_t PcDisplay::cell_address(int row, int column, int page) const {
    const auto offset = static_cast<std::uint32_t>(page) * bios_word(bios_page_length) +
                        static_cast<std::uint32_t>(((row - 1) * columns_ + (column - 1)) * 2);
    return (std::uint32_t{segment_} << 4) + (offset & 0xFFFF);
}

// Where a byte of the shown page lies in page_, found through the row
// table; outside_page for an address elsewhere.
std::size_t PcDisplay::page_index(std::uint32_t address) const {
    const std::uint32_t into_page = address - memory_base - shown_page_;
    if (address < memory_base + shown_page_ || into_page >= shown_page_bytes_) {
        return outside_page;
    }
    return row_places_[into_page / row_bytes()] + into_page % row_bytes();
}

// Video memory nobody has stored into holds blanks, light grey on black.
std::uint8_t PcDisplay::load_byte(std::uint32_t address) const {
    if (const std::size_t index = page_index(address); index != outside_page) {
        return page_[index];
    }
    const std::uint32_t at = address - memory_base;
    if (elsewhere_.empty()) {
        return at % 2 == 0 ? blank_cell & 0xFF : blank_cell >> 8;
    }
    return elsewhere_[at];
}

void PcDisplay::store_byte(std::uint32_t address, std::uint8_t value) {
    if (const std::size_t index = page_index(address); index != outside_page) {
        page_[index] = value;
        return;
    }
    if (elsewhere_.empty()) {
        elsewhere_.resize(memory_size);
        fill_blanks(elsewhere_.data(), static_cast<int>(memory_size / 2), blank_cell >> 8);
    }
    elsewhere_[address - memory_base] = value;
}

std::uint16_t PcDisplay::load_word(std::uint32_t address) const {
    if (address < memory_base || address + 1 >= memory_base + memory_size) {
        return 0xFFFF;  // open bus
    }
    return static_cast<std::uint16_t>(load_byte(address) | (load_byte(address + 1) << 8));
}

void PcDisplay::store_at(std::uint32_t address, std::uint16_t value) {
    if (address < memory_base || address + 1 >= memory_base + memory_size) {
        return;  // no memory there
    }
    store_byte(address, static_cast<std::uint8_t>(value & 0xFF));
    store_byte(address + 1, static_cast<std::uint8_t>(value >> 8));
}

// A clear rewrites every row anyway: a good moment to have them in order again.
void PcDisplay::put_rows_in_order() {
    for (std::size_t row = 0; row < row_places_.size(); ++row) {
        row_places_[row] = row * row_bytes();
    }
}

void PcDisplay::set_bios_word(std::uint16_t offset, std::uint16_t value) {
    bios_data_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bios_data_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PcDisplay::mark_changed(int first_row, int last_row) {
    for (int row = first_row; row <= last_row; ++row) {
        row_epochs_[static_cast<std::size_t>(row - 1)] = epoch_;
    }
}

// A store of the direct writer may land anywhere, even astride two cells
// (at an odd offset) and so astride two rows: it counts as a change of the
// rows of the shown page that its two bytes fall in.
void PcDisplay::mark_stored(std::uint32_t address) {
    const std::uint32_t shown = memory_base + shown_page_;
    if (address + 1 < shown || address >= shown + shown_page_bytes_) {
        return;
    }
    const auto row_of = [&](std::uint32_t byte) {
        return static_cast<int>((std::clamp(byte, shown, shown + shown_page_bytes_ - 1) - shown) / row_bytes()) + 1;
    };
    mark_changed(row_of(address), row_of(address + 1));
}

}  // namespace zedar
