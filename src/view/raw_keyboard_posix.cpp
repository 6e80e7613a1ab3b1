#include <array>

#include "host/descriptors.hpp"
#include "view/raw_keyboard.hpp"

namespace zedar {

KeyWait RawKeyboard::wait_for_key(int continues) {
    if (!active_) {
        return KeyWait::next;
    }
    if (!wait_for_keyboard(continues)) {
        return KeyWait::continued;
    }
    // A key that sends a sequence (an arrow, F1) arrives in one read and
    // counts as one key.
    std::array<char, 64> keys{};
    if (read_some(input_, keys.data(), keys.size()) <= 0) {
        return KeyWait::quit;
    }
    return keys[0] != 'q' && keys[0] != 'Q' ? KeyWait::next : KeyWait::quit;
}

}  // namespace zedar
