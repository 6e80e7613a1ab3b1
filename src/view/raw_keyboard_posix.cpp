/*
 * Fills typed_ from the terminal, once wait_for_keyboard reports no stop to redraw after.
 */
#include <array>
#include <string_view>

#include "host/descriptors.hpp"
#include "view/raw_keyboard.hpp"

namespace zedar {

WaitEnd RawKeyboard::wait_for_keys(int continues) {
    if (!wait_for_keyboard(continues)) {
        return WaitEnd::continued;
    }
    std::array<char, 64> bytes{};
    const auto count = read_some(input_, bytes.data(), bytes.size());
    if (count <= 0) {
        return WaitEnd::gone;
    }
    // One read can bring several keys; they queue in order for later calls.
    for (const Key& key : terminal_keys(std::string_view(bytes.data(), static_cast<std::size_t>(count)))) {
        typed_.push_back(key);
    }
    return WaitEnd::key;
}

}  // namespace zedar
