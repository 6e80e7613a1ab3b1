#pragma once
// The emulated PC display: text-mode video memory of two bytes a cell (the
// character, then its attribute) on display pages, the BIOS data area that
// describes it, and the adapter's status port. The direct screen writer
// stores into it as into real hardware; the text screen uses its video BIOS
// services; a listener (the terminal renderer) hears about the services that
// move many cells at once, before they do so. Every change to the shown page
// is also noted row by row, so that a mirror of it need look only at the
// rows that changed since it last looked.
//
// A preview scrolls the text view once a line; moving all its cells each
// time would cost more than all the rest of the preview. So the rows of the
// shown page may lie in memory in another order than on the screen: a table
// says where each row is, a scroll turns the table, and every access to the
// page by its address goes through the table. Whoever reads or stores
// through the interfaces sees video memory exactly as the PC had it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/display_hardware.hpp"
#include "pc/video_bios.hpp"

namespace zedar {

enum class DisplayAdapter { colour, monochrome, ega_monochrome };

class DisplayListener {
public:
    virtual ~DisplayListener() = default;
    virtual void before_clear() = 0;
    virtual void before_scroll(int top_row, int bottom_row) = 0;
    virtual void bell() = 0;
};

class PcDisplay final : public DisplayHardware, public VideoBios {
public:
    // At most 255 columns and 256 rows, and a page of at most 0FF00h bytes:
    // what the BIOS values and the 16-bit arithmetic of the writer can hold.
    static constexpr int max_columns = 255;
    static constexpr int max_rows = 256;

    PcDisplay(int columns, int rows, DisplayAdapter adapter = DisplayAdapter::colour);

    void set_listener(DisplayListener* listener) { listener_ = listener; }

    // DisplayHardware
    std::uint8_t bios_byte(std::uint16_t offset) const override;
    std::uint16_t bios_word(std::uint16_t offset) const override;
    std::uint8_t read_port(std::uint16_t port) override;
    void store_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) override;
    void disable_interrupts() override { interrupts_enabled_ = false; }
    void enable_interrupts() override { interrupts_enabled_ = true; }

    // VideoBios, on the shown page (page 0)
    int columns() const override { return columns_; }
    int rows() const override { return rows_; }
    bool monochrome_on_ega() const override;
    void write_cell(int row, int column, std::uint8_t character, std::uint8_t attribute) override;
    void write_run(int row, int column, std::string_view characters, std::uint8_t attribute) override;
    void scroll_up(int top_row, int bottom_row, std::uint8_t attribute) override;
    void clear_page(std::uint8_t attribute) override;
    void set_cursor(int row, int column) override;
    void sound_bell() override;

    // A cell of a page: the character in the low byte, the attribute in the high.
    std::uint16_t cell(int row, int column, int page = 0) const {
        if (page == 0 && row >= 1 && row <= rows_ && column >= 1 && column <= columns_) {
            const std::uint8_t* at = row_cells(row) + 2 * (column - 1);
            return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
        }
        return cell_elsewhere(row, column, page);
    }
    std::uint8_t character_at(int row, int column) const { return static_cast<std::uint8_t>(cell(row, column)); }
    std::uint8_t attribute_at(int row, int column) const { return static_cast<std::uint8_t>(cell(row, column) >> 8); }
    int cursor_row() const;
    int cursor_column() const;
    bool interrupts_enabled() const { return interrupts_enabled_; }

    // The cells of a row of the shown page as video memory holds them: two
    // bytes a cell, character first, `columns()` cells.
    const std::uint8_t* row_cells(int row) const {
        return page_.data() + row_places_[static_cast<std::size_t>(row - 1)];
    }
    // What has changed on the shown page, for a mirror that draws only that.
    // The display counts epochs, and each row keeps the epoch in which it
    // was last stored into, scrolled or cleared. A mirror that has drawn
    // everything begins a new epoch: the rows marked with it or a later one
    // are those that changed since.
    std::uint64_t begin_epoch() { return ++epoch_; }
    std::uint64_t row_epoch(int row) const { return row_epochs_[static_cast<std::size_t>(row - 1)]; }

private:
    std::uint16_t cell_elsewhere(int row, int column, int page) const;
    std::size_t row_bytes() const { return 2 * static_cast<std::size_t>(columns_); }
    std::uint32_t cell_address(int row, int column, int page) const;
    static constexpr std::size_t outside_page = static_cast<std::size_t>(-1);
    std::size_t page_index(std::uint32_t address) const;
    std::uint8_t load_byte(std::uint32_t address) const;
    void store_byte(std::uint32_t address, std::uint8_t value);
    std::uint16_t load_word(std::uint32_t address) const;
    void store_at(std::uint32_t address, std::uint16_t value);
    void put_rows_in_order();
    void set_bios_word(std::uint16_t offset, std::uint16_t value);
    void mark_changed(int first_row, int last_row);
    void mark_stored(std::uint32_t address);

    int columns_;
    int rows_;
    std::uint16_t segment_;
    std::vector<std::uint8_t> bios_data_;
    // Video memory, linear from B0000h to C7FFFh: both segments with every
    // offset. The shown page has a block of its own; the rest, which only a
    // store outside the shown page can change, is made at the first such
    // store, so a run that never shows a menu sets up no more than a page.
    std::vector<std::uint8_t> page_;
    std::vector<std::uint8_t> elsewhere_;  // by address from B0000h once made; the shown page's part unused
    std::uint32_t shown_page_;             // where page 0 of the adapter's segment begins, from B0000h
    std::uint32_t shown_page_bytes_;
    std::vector<std::size_t> row_places_;  // per row of the shown page: where in page_ it lies
    std::uint64_t epoch_ = 0;
    std::vector<std::uint64_t> row_epochs_;
    std::uint8_t status_ = 0;
    bool interrupts_enabled_ = true;
    DisplayListener* listener_ = nullptr;
};

// The display size that fits: the terminal's, kept inside the limits above.
struct DisplaySize {
    int columns = 80;
    int rows = 25;
};
DisplaySize fit_display_size(int columns, int rows);

}  // namespace zedar
