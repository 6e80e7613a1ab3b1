// The keys of the Windows console, read as input records: one key press
// is one key.
#include <io.h>
#include <windows.h>

#include "view/raw_keyboard.hpp"

namespace zedar {

// A console has no stop, so no wait ends for one.
KeyWait RawKeyboard::wait_for_key(int) {
    if (!active_) return KeyWait::next;
    const HANDLE keyboard = reinterpret_cast<HANDLE>(::_get_osfhandle(input_));
    for (;;) {
        INPUT_RECORD record{};
        DWORD count = 0;
        if (!::ReadConsoleInputW(keyboard, &record, 1, &count) || count == 0) return KeyWait::quit;
        if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const WCHAR key = record.Event.KeyEvent.uChar.UnicodeChar;
        // Shift, Ctrl and Alt alone are no key to go on with.
        const WORD code = record.Event.KeyEvent.wVirtualKeyCode;
        if (key == 0 && (code == VK_SHIFT || code == VK_CONTROL || code == VK_MENU)) continue;
        return key != L'q' && key != L'Q' ? KeyWait::next : KeyWait::quit;
    }
}

}  // namespace zedar
