#include "view/viewer_keys.hpp"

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

}  // namespace

Key terminal_key(std::string_view bytes) {
    if (bytes.size() == 1) return single_byte_key(bytes.front());
    if (bytes.size() < 2 || bytes.front() != escape_byte) return named(KeyName::other);
    const std::string_view rest = bytes.substr(1);
    for (const auto& [sequence, name] : sequences) {
        if (rest == sequence) return named(name);
    }
    return named(KeyName::other);
}

}  // namespace zedar
