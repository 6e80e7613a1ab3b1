/*
 * Draws menus into an emulated display whose listener, the renderer, carries them to the output. A
 * caller shows a menu, then calls present before it waits for a key; finish ends the output.
 */
#include "view/terminal_viewer.hpp"

#include "pc/terminal.hpp"
#include "view/status_row.hpp"

namespace zedar {

// The display comes first because the screen and the renderer are built on it.
TerminalViewer::TerminalViewer(const ViewerOutput& output)
    : display_(output.columns, output.rows), screen_(display_), output_(output.fd), renderer_(display_, output_) {
    display_.set_listener(&renderer_);
}

TerminalViewer::~TerminalViewer() { finish(); }

void TerminalViewer::show(std::string_view menu_bytes, std::string_view status) {
    screen_.start_file();
    screen_.draw(menu_bytes);
    show_status_row(display_, status);
}

void TerminalViewer::clear_status() { clear_status_row(display_); }

void TerminalViewer::present() { renderer_.finish(); }

void TerminalViewer::finish() {
    // The destructor calls finish too, so a second call must do nothing.
    if (finished_) {
        return;
    }
    finished_ = true;
    renderer_.finish();
}

ViewerOutput standard_viewer_output() {
    const int fd = 1;
    if (!is_terminal(fd)) {
        // Columns and rows keep their defaults of 80 and 25.
        return ViewerOutput{.fd = fd};
    }
    const auto terminal = terminal_size(fd);
    const auto size = fit_display_size(terminal.columns, terminal.rows);
    return ViewerOutput{.fd = fd, .columns = size.columns, .rows = size.rows};
}

}  // namespace zedar
