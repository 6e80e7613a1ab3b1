#include "host/temporary_names.hpp"

#include <charconv>
#include <iterator>

namespace zedar {
namespace {

// Digits as a run writes them: at least one, no leading zero.
bool plain_number(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           (text.size() == 1 || text.front() != '0');
}

}  // namespace

// Built in one piece: every menu the run writes takes one.
std::string temporary_name(std::string_view name, unsigned long process, int count) {
    char process_digits[24];  // room for any unsigned long
    char count_digits[16];    // and any int
    const std::string_view process_text(
        process_digits, std::to_chars(std::begin(process_digits), std::end(process_digits), process).ptr);
    const std::string_view count_text(count_digits,
                                      std::to_chars(std::begin(count_digits), std::end(count_digits), count).ptr);
    constexpr std::string_view suffix = ".tmp";
    std::string temporary;
    temporary.reserve(name.size() + process_text.size() + count_text.size() + 3 + suffix.size());
    return temporary.append(1, '.')
        .append(name)
        .append(1, '.')
        .append(process_text)
        .append(1, '-')
        .append(count_text)
        .append(suffix);
}

std::optional<unsigned long> temporary_maker(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(suffix)) return std::nullopt;
    name.remove_suffix(suffix.size());
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || !plain_number(name.substr(dash + 1))) return std::nullopt;
    name = name.substr(0, dash);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < 2 || !plain_number(name.substr(dot + 1))) return std::nullopt;
    // Read into 31 bits without an exception: a 32-bit long would not hold
    // the ten digits a planted name may have.
    const std::string_view digits = name.substr(dot + 1);
    int process = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
    if (error != std::errc{} || end != digits.data() + digits.size() || process <= 0) return std::nullopt;
    return static_cast<unsigned long>(process);
}

}  // namespace zedar
