/*
 * Loads one menu, converts it to ANSI art in memory and then writes the result, so a file that
 * fails to load puts nothing on standard output.
 */
#include "view/ansi_art.hpp"
#include "view/menu_loading.hpp"
#include "view/view_modes.hpp"
#include "view/view_program.hpp"

namespace zedar {

int view_as_ansi_art(const std::string& file, ViewMessages& messages) {
    const MenuLoad menu = load_menu_file(file);
    if (!menu.ok()) {
        messages.say(file, menu.problem);
        return view_exit_bad_input;
    }
    if (!write_standard_output(ansi_art(menu.bytes))) {
        messages.say("", output_problem());
        return view_exit_bad_input;
    }
    return view_exit_shown;
}

}  // namespace zedar
