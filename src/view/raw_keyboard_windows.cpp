// The keyboard of the Windows console, one key at a time: the console's
// input modes without line input and echo while the viewer waits, its own
// modes back when the keyboard goes. Ctrl-C keeps its meaning (processed
// input stays on); the console session puts the screen back then.
#include <io.h>
#include <windows.h>

#include "view/raw_keyboard.hpp"

namespace zedar {
namespace {

DWORD saved_mode = 0;
HANDLE keyboard = nullptr;

}  // namespace

RawKeyboard::RawKeyboard(int input, int) : input_(input) {
    HANDLE console = reinterpret_cast<HANDLE>(::_get_osfhandle(input));
    if (keyboard != nullptr || !::GetConsoleMode(console, &saved_mode)) return;
    if (!::SetConsoleMode(console, (saved_mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) | ENABLE_PROCESSED_INPUT))
        return;
    keyboard = console;
    active_ = true;
}

RawKeyboard::~RawKeyboard() { release(); }

void RawKeyboard::release() {
    if (!active_) return;
    ::SetConsoleMode(keyboard, saved_mode);
    keyboard = nullptr;
    active_ = false;
}

bool RawKeyboard::wait_for_key() {
    if (!active_) return true;
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!::ReadConsoleInputW(keyboard, &record, 1, &count) || count == 0) return false;
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const WCHAR key = record.Event.KeyEvent.uChar.UnicodeChar;
        // Shift, Ctrl and Alt alone are no key to go on with.
        const WORD code = record.Event.KeyEvent.wVirtualKeyCode;
        if (key == 0 && (code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU)) continue;
        return key != L'q' && key != L'Q';
    }
}

}  // namespace zedar
