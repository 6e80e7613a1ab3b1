#include "screen/direct_screen_write.hpp"

namespace zedar {
namespace {

// The offset of the first cell as the original 16-bit code computed it: the
// row product is an 8-bit by 8-bit multiply, and all sums wrap at 64 KiB.
std::uint16_t first_cell_offset(std::int16_t row, std::int16_t column, std::uint8_t columns_per_row) {
    const auto row_low = static_cast<std::uint8_t>(row - 1);
    const auto row_start = static_cast<std::uint16_t>(row_low * columns_per_row);
    const auto cell = static_cast<std::uint16_t>(row_start + static_cast<std::uint16_t>(column - 1));
    return static_cast<std::uint16_t>(cell * 2);
}

// Waits for the start of the next retrace with interrupts off, so that the
// store lands while the beam is not drawing: first let a retrace in progress
// end (it may be too far gone to take the store), then catch the next one.
void store_in_retrace(DisplayHardware& hardware, std::uint16_t status_port, std::uint16_t segment,
                      std::uint16_t offset, std::uint16_t cell) {
    hardware.disable_interrupts();
    while ((hardware.read_port(status_port) & status_retrace_bit) != 0) {
    }
    while ((hardware.read_port(status_port) & status_retrace_bit) == 0) {
    }
    hardware.store_word(segment, offset, cell);
    hardware.enable_interrupts();
}

}  // namespace

void DirectScreenWrite(DisplayHardware& hardware, const Text& text, std::int16_t row,
                       std::int16_t column, std::int16_t attribute, std::int16_t page,
                       std::int16_t no_wait) {
    if (text.empty()) {
        return;
    }
    // Everything is read afresh at every call: the program may have switched mode.
    const auto columns_per_row = hardware.bios_byte(bios_screen_columns);
    const auto controller_port = hardware.bios_word(bios_controller_port);
    std::uint16_t offset = first_cell_offset(row, column, columns_per_row);

    // A monochrome adapter has one page and no snow, so it never waits.
    const bool monochrome = (controller_port & 0xFF) == (monochrome_controller_port & 0xFF);
    std::uint16_t segment = monochrome_segment;
    bool wait = false;
    if (!monochrome) {
        segment = colour_segment;
        const auto page_length = hardware.bios_word(bios_page_length);
        offset = static_cast<std::uint16_t>(offset + static_cast<std::uint16_t>(page) * page_length);
        wait = no_wait == 0;
    }
    const auto status_port = static_cast<std::uint16_t>(controller_port + status_port_distance);
    const auto attribute_byte = static_cast<std::uint16_t>(static_cast<std::uint16_t>(attribute) & 0xFF);

    for (const char character : text) {
        const auto cell = static_cast<std::uint16_t>((attribute_byte << 8) | static_cast<std::uint8_t>(character));
        if (wait) {
            store_in_retrace(hardware, status_port, segment, offset, cell);
        } else {
            hardware.store_word(segment, offset, cell);
        }
        offset = static_cast<std::uint16_t>(offset + 2);
    }
}

}  // namespace zedar
