#include <array>

#include "host/descriptors.hpp"
#include "host/descriptors_posix.hpp"
#include "view/raw_keyboard.hpp"

namespace zedar {

bool RawKeyboard::wait_for_key() {
    if (!active_) {
        return true;
    }
    // A key that sends a sequence (an arrow, F1) arrives in one read and
    // counts as one key.
    std::array<char, 64> keys{};
    if (read_some(input_, keys.data(), keys.size()) <= 0) {
        return false;
    }
    return keys[0] != 'q' && keys[0] != 'Q';
}

}  // namespace zedar
