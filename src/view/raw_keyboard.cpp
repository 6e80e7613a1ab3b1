/*
 * Hands out keys one at a time from the queue typed_, waiting for more only when it is empty.
 */
#include "view/raw_keyboard.hpp"

namespace zedar {

KeyWait RawKeyboard::wait_for_key(int continues) {
    while (typed_.empty()) {
        // Without a keyboard to wait on, a blank key comes back at once.
        if (!active_) return KeyWait{.end = WaitEnd::key, .key = Key{}};
        const WaitEnd end = wait_for_keys(continues);
        if (end != WaitEnd::key) return KeyWait{.end = end, .key = Key{}};
    }
    const Key key = typed_.front();
    typed_.pop_front();
    return KeyWait{.end = WaitEnd::key, .key = key};
}

}  // namespace zedar
