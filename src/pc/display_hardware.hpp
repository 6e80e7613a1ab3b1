#pragma once
// What a PC offered a program that wrote straight into video memory: the
// BIOS data area (segment 0040h) that tells the screen's geometry, the I/O
// ports of the display adapter, the video memory itself and the interrupt
// flag. The direct screen writer is written against this, so it runs on the
// emulated display and on fake adapters in the tests alike.
#include <cstdint>

namespace zedar {

// Offsets into the BIOS data area at segment 0040h.
inline constexpr std::uint16_t bios_video_mode = 0x49;
inline constexpr std::uint16_t bios_screen_columns = 0x4A;
inline constexpr std::uint16_t bios_page_length = 0x4C;
inline constexpr std::uint16_t bios_cursor_positions = 0x50;
inline constexpr std::uint16_t bios_controller_port = 0x63;
inline constexpr std::uint16_t bios_screen_rows_less_one = 0x84;
inline constexpr std::uint16_t bios_ega_information = 0x87;

// Video memory segments and controller ports of the two kinds of adapter.
inline constexpr std::uint16_t monochrome_segment = 0xB000;
inline constexpr std::uint16_t colour_segment = 0xB800;
inline constexpr std::uint16_t monochrome_controller_port = 0x3B4;
inline constexpr std::uint16_t colour_controller_port = 0x3D4;
// The status port lies 6 above the controller; bit 0 is set during a retrace.
inline constexpr std::uint16_t status_port_distance = 6;
inline constexpr std::uint8_t status_retrace_bit = 0x01;

class DisplayHardware {
public:
    virtual ~DisplayHardware() = default;
    virtual std::uint8_t bios_byte(std::uint16_t offset) const = 0;
    virtual std::uint16_t bios_word(std::uint16_t offset) const = 0;
    virtual std::uint8_t read_port(std::uint16_t port) = 0;
    // One 16-bit store: the low byte at segment:offset, the high byte after it.
    virtual void store_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) = 0;
    virtual void disable_interrupts() = 0;
    virtual void enable_interrupts() = 0;
};

}  // namespace zedar
