#include "run/console.hpp"

#include <csignal>

#include "base/version.hpp"
#include "pc/cp437.hpp"
#include "pc/pc_display.hpp"
#include "pc/terminal.hpp"
#include "pc/terminal_output.hpp"
#include "pc/terminal_renderer.hpp"
#include "screen/direct_screen_write.hpp"
#include "screen/text_screen.hpp"

namespace zedar {
namespace {

constexpr std::int16_t banner_attribute = 2;  // green on black

DisplaySize display_size(const ConsoleSetup& setup) {
    return setup.terminal ? fit_display_size(setup.columns, setup.rows) : DisplaySize{};
}

}  // namespace

struct Console::Parts {
    explicit Parts(const ConsoleSetup& setup)
        : ansi(setup.terminal || setup.preview_on),
          preview_on(setup.preview_on),
          display(display_size(setup).columns, display_size(setup).rows),
          screen(display),
          output(setup.fd),
          renderer(display, output) {
        display.set_listener(&renderer);
    }

    // Output the terminal does not show in the mirror: a line put where the
    // terminal's cursor stands, which the terminal scrolls itself.
    bool line_output() const { return !ansi || !renderer.mirroring(); }
    const char* line_end() const { return ansi ? "\r\n" : "\n"; }

    bool ansi;
    bool preview_on;
    bool finished = false;
    PcDisplay display;
    TextScreen screen;
    TerminalOutput output;
    TerminalRenderer renderer;
};

Console::Console(const ConsoleSetup& setup) : parts_(std::make_unique<Parts>(setup)) {}
Console::Console(Console&&) noexcept = default;
Console& Console::operator=(Console&&) noexcept = default;

Console::~Console() {
    if (parts_) {
        finish();
    }
}

void Console::show_banner() {
    auto& parts = *parts_;
    const Text banner(program_version());
    const int row = parts.screen.cursor_row();
    DirectScreenWrite(parts.display, banner, static_cast<std::int16_t>(row), 1, banner_attribute, 0, 0);
    if (parts.line_output()) {
        if (parts.ansi) {
            parts.renderer.put_cells_here(row, 1, static_cast<int>(banner.size()));
        } else {
            parts.output.append(cp437_text_utf8(banner));
        }
        parts.output.append(parts.line_end());
    }
    parts.screen.show_line("");
    // The banner says the run has begun: it goes out now, not with the first menu.
    parts.output.flush();
}

void Console::show_message(const Text& message) {
    auto& parts = *parts_;
    if (parts.screen.cursor_column() != 1) {
        parts.screen.show_line("");
        if (parts.line_output()) {
            parts.output.append(parts.line_end());
        }
    }
    if (parts.line_output()) {
        if (parts.ansi) {
            parts.renderer.put_text_here(message, parts.screen.current_attribute());
        } else {
            parts.output.append(cp437_text_utf8(message));
        }
        parts.output.append(parts.line_end());
    }
    parts.screen.show_line(message);
}

Screen& Console::screen() { return parts_->screen; }
bool Console::previews() const { return parts_->preview_on; }

void Console::finish() {
    auto& parts = *parts_;
    if (parts.finished) {
        return;
    }
    parts.finished = true;
    parts.renderer.finish();
}

const PcDisplay& Console::display() const { return parts_->display; }
std::size_t Console::bytes_written() const { return parts_->output.bytes_written(); }
std::size_t Console::write_calls() const { return parts_->output.write_calls(); }

Console open_console(bool preview_on) {
    // A reader that leaves early (zedar /P | head) must not cut the run short:
    // the menus are still to be written. Lost screen output is no failure.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // A console that would print the sequences as text (Windows before its
    // virtual-terminal processing) gets the plain lines of a run without the
    // preview; the menus are written all the same.
    const int fd = 1;
    const bool drawn = shows_ansi_sequences(fd);
    const bool terminal = drawn && is_terminal(fd);
    const auto size = terminal ? terminal_size(fd) : TerminalSize{};
    return Console(ConsoleSetup{.fd = fd,
                                .terminal = terminal,
                                .columns = size.columns,
                                .rows = size.rows,
                                .preview_on = preview_on && drawn});
}

}  // namespace zedar
