#include "view/viewer_keys.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zedar {
namespace {

constexpr char escape_byte = '\x1b';

Key named(KeyName name) { return Key{.name = name, .character = 0}; }

// A byte on its own: the characters a sysop types, and the controls that
// Enter, Escape and Backspace send.
Key single_byte_key(char byte) {
    switch (byte) {
        case '\r':
        case '\n': return named(KeyName::enter);
        case escape_byte: return named(KeyName::escape);
        case '\b':
        case '\x7f': return named(KeyName::backspace);
        default: break;
    }
    if (byte > ' ' && byte < '\x7f') return Key{.name = KeyName::character, .character = byte};
    return named(KeyName::other);
}

// What follows the escape byte, for each key of a reader's moves.
// The keypad's Enter sends ESC O M in application mode.
constexpr std::array<std::pair<std::string_view, KeyName>, 19> sequences = {{
    {"[A", KeyName::up},       {"OA", KeyName::up},         {"[B", KeyName::down},  {"OB", KeyName::down},
    {"[C", KeyName::right},    {"OC", KeyName::right},      {"[D", KeyName::left},  {"OD", KeyName::left},
    {"[5~", KeyName::page_up}, {"[6~", KeyName::page_down}, {"[H", KeyName::home},  {"OH", KeyName::home},
    {"[1~", KeyName::home},    {"[7~", KeyName::home},      {"[F", KeyName::end},   {"OF", KeyName::end},
    {"[4~", KeyName::end},     {"[8~", KeyName::end},       {"OM", KeyName::enter},
}};

// The escape sequence at the start of the bytes, which start with the
// escape byte: ESC [ with its parameters up to the final byte, ESC O and
// one byte, or ESC and one byte (Alt and a key). Escape alone when nothing
// follows the escape byte.
std::size_t sequence_length(std::string_view bytes) {
    if (bytes.size() < 2) return bytes.size();
    if (bytes[1] == 'O' && bytes.size() >= 3) return 3;
    if (bytes[1] != '[') return 2;
    std::size_t end = 2;
    while (end < bytes.size() && (bytes[end] < '\x40' || bytes[end] > '\x7e')) ++end;
    return std::min(end + 1, bytes.size());
}

Key sequence_key(std::string_view sequence) {
    if (sequence.size() == 1) return single_byte_key(sequence.front());
    for (const auto& [known, name] : sequences) {
        if (sequence.substr(1) == known) return named(name);
    }
    return named(KeyName::other);
}

}  // namespace

std::vector<Key> terminal_keys(std::string_view bytes) {
    std::vector<Key> keys;
    while (!bytes.empty()) {
        const std::size_t length = bytes.front() == escape_byte ? sequence_length(bytes) : 1;
        keys.push_back(sequence_key(bytes.substr(0, length)));
        bytes.remove_prefix(length);
    }
    return keys;
}

}  // namespace zedar
