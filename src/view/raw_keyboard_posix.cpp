#include <array>

#include "host/posix_files.hpp"
#include "view/raw_keyboard.hpp"

namespace zedar {

bool RawKeyboard::wait_for_key() {
    if (!active_) {
        return true;
    }
    // A key that sends a sequence (an arrow, F1) arrives in one read and
    // counts as one key.
    std::array<char, 64> keys{};
    if (posix::read_some(input_, keys.data(), keys.size()) <= 0) {
        return false;
    }
    return keys[0] != 'q' && keys[0] != 'Q';
}

}  // namespace zedar
