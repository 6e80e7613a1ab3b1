// read_colour_scheme on arbitrary bytes as ZEDAR.CLR, and what the menus do
// with the result: the title line of every title, and every colour code and
// title on the preview screen.
//
// Input: one byte giving the length of the BBS's name, the name, then the
// file's bytes.
//
// Promises checked: the reading returns or takes the error stop, nothing
// else; every title begins with the BBS's name and a blank, every colour
// code with "@X"; a title of up to 78 characters makes a title line of
// exactly 78 ("[" + level code + "]" ... "By QM", centred as the menus
// centre it) for every level, and a longer one takes the error stop; the
// preview takes every code and every title without failing and keeps its
// colours and cursor on the screen.
#include <memory>

#include "config/colour_scheme.hpp"
#include "fuzz_support.hpp"
#include "menus/menu_frame.hpp"
#include "pc/pc_display.hpp"
#include "robustness/menu_shape.hpp"
#include "base/error_stop.hpp"
#include "screen/screen_colour.hpp"
#include "screen/text_screen.hpp"
#include "support/memory_source.hpp"

namespace zedar::fuzzing {
namespace {

constexpr std::int16_t levels[] = {-32768, -5, 0, 7, 10, 255, 1000, 32767};

void check_title(const Text& title) {
    for (std::int16_t level : levels) {
        if (title.size() > 78) {
            bool stopped = false;
            try {
                build_title_line(title, level);
            } catch (const ErrorStop&) {
                stopped = true;
            }
            ZEDAR_FUZZ_EXPECT(stopped);
        } else {
            ZEDAR_FUZZ_EXPECT(build_title_line(title, level) == testing::menu_shape_detail::title_line(title, level));
        }
    }
}

void check_preview(ColourScheme& scheme) {
    PcDisplay display(80, 25);
    TextScreen screen(display);
    for (const ColourCode* code : scheme.codes_in_file_order()) {
        ScreenColour colour = colour_of_code(*code);
        ZEDAR_FUZZ_EXPECT(colour.foreground >= 0 && colour.foreground <= 15);
        ZEDAR_FUZZ_EXPECT(colour.background >= 0 && colour.background <= 15);
        screen.set_screen_colour(*code);
        ZEDAR_FUZZ_EXPECT(screen.current_attribute() < 128);
        for (const Text* title : {&scheme.area_menu_title, &scheme.conf_menu_title, &scheme.door_menu_title})
            screen.show_line(*title);
        ZEDAR_FUZZ_EXPECT(screen.cursor_row() >= 1 && screen.cursor_row() <= 24);
        ZEDAR_FUZZ_EXPECT(screen.cursor_column() == 1);
    }
}

}  // namespace
}  // namespace zedar::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zedar;
    using namespace zedar::fuzzing;
    if (size < 1) return 0;
    const std::size_t name_size = std::min<std::size_t>(data[0], size - 1);
    const Text system_name = bytes_of(data + 1, name_size);
    InputTextFile file(std::make_unique<testing::MemorySource>(bytes_of(data + 1 + name_size, size - 1 - name_size)));
    ColourScheme scheme;
    try {
        scheme = read_colour_scheme(system_name, file);
    } catch (const ErrorStop&) {
        return 0;
    }
    for (const Text* title : {&scheme.area_menu_title, &scheme.conf_menu_title, &scheme.door_menu_title}) {
        ZEDAR_FUZZ_EXPECT(title->substr(0, system_name.size() + 1) == system_name + " ");
        check_title(*title);
    }
    for (const ColourCode* code : scheme.codes_in_file_order()) ZEDAR_FUZZ_EXPECT(code->substr(0, 2) == "@X");
    check_preview(scheme);
    return 0;
}
