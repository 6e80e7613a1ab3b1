#include <array>
#include <string_view>

#include "host/descriptors.hpp"
#include "view/raw_keyboard.hpp"

namespace zedar {

KeyWait RawKeyboard::wait_for_key(int continues) {
    if (!active_) {
        return KeyWait{.end = WaitEnd::key, .key = Key{}};
    }
    if (!wait_for_keyboard(continues)) {
        return KeyWait{.end = WaitEnd::continued, .key = Key{}};
    }
    // A key that sends a sequence (an arrow, F1) arrives in one read and
    // counts as one key.
    std::array<char, 64> keys{};
    const auto count = read_some(input_, keys.data(), keys.size());
    if (count <= 0) {
        return KeyWait{};
    }
    return KeyWait{.end = WaitEnd::key, .key = terminal_key(std::string_view(keys.data(), static_cast<std::size_t>(count)))};
}

}  // namespace zedar
