// The keys of the Windows console, read as input records: one key press
// is one key.
#include <io.h>
#include <windows.h>

#include <string>

#include "view/raw_keyboard.hpp"

namespace zedar {

Key console_key(unsigned character, unsigned virtual_key) {
    switch (virtual_key) {
        case VK_UP: return Key{.name = KeyName::up, .character = 0};
        case VK_DOWN: return Key{.name = KeyName::down, .character = 0};
        case VK_LEFT: return Key{.name = KeyName::left, .character = 0};
        case VK_RIGHT: return Key{.name = KeyName::right, .character = 0};
        case VK_PRIOR: return Key{.name = KeyName::page_up, .character = 0};
        case VK_NEXT: return Key{.name = KeyName::page_down, .character = 0};
        case VK_HOME: return Key{.name = KeyName::home, .character = 0};
        case VK_END: return Key{.name = KeyName::end, .character = 0};
        default: break;
    }
    // Enter, Escape and Backspace type their control characters, as on a
    // terminal.
    if (character > 0 && character < 0x80) return terminal_keys(std::string(1, static_cast<char>(character))).front();
    return Key{};
}

// A console has no stop, so no wait ends for one.
WaitEnd RawKeyboard::wait_for_keys(int) {
    const HANDLE keyboard = reinterpret_cast<HANDLE>(::_get_osfhandle(input_));
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!::ReadConsoleInputW(keyboard, &record, 1, &count) || count == 0) return WaitEnd::gone;
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const WCHAR key = record.Event.KeyEvent.uChar.UnicodeChar;
        // Shift, Ctrl and Alt alone are no key to go on with.
        const WORD code = record.Event.KeyEvent.wVirtualKeyCode;
        if (key == 0 && (code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU)) continue;
        typed_.push_back(console_key(key, code));
        return WaitEnd::key;
    }
}

}  // namespace zedar
