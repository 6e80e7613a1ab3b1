/*
 * Finds the menu files of a directory by their names alone and sorts them for reading.
 * find_menu_files passes the path of each regular file to menu_file_name, which matches it against
 * the prefix table and has level_value turn the middle part into a number. reads_before then
 * orders what was kept. Letter case is folded for ASCII letters only.
 */
#include "view/menu_directory.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <tuple>

namespace zedar {
namespace {

struct Prefix {
    std::string_view text;
    MenuKind kind;
};

constexpr std::array<Prefix, 3> prefixes = {{
    {"DIRS", MenuKind::file_areas},
    {"MSG", MenuKind::conferences},
    {"DOOR", MenuKind::doors},
}};
constexpr std::string_view extension = ".BBS";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper(x) == upper(y);
           });
}

// A decimal number, perhaps negative, that fits a long long.
std::optional<long long> level_value(std::string_view text) {
    // A lone "-" leaves no digits and gives no level; a "+" or a blank fails the digit check.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only digits get this far, so a number too large for long long ends here and its file counts
    // as having no level.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<MenuFileName> menu_file_name(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::string_view view(name);
    for (const auto& prefix : prefixes) {
        // The length check keeps prefix and extension from overlapping: "dirs10.bbs" has 10
        // characters against 4 + 4, which leaves "10" as the level text.
        if (view.size() >= prefix.text.size() + extension.size() &&
            same_letters(view.substr(0, prefix.text.size()), prefix.text) &&
            same_letters(view.substr(view.size() - extension.size()), extension)) {
            MenuFileName menu;
            menu.path = path;
            menu.name = name;
            menu.kind = prefix.kind;
            menu.level_text = name.substr(prefix.text.size(), name.size() - prefix.text.size() - extension.size());
            menu.level = level_value(menu.level_text);
            return menu;
        }
    }
    return std::nullopt;
}

bool reads_before(const MenuFileName& a, const MenuFileName& b) {
    // Levels first, in their order; then the names of no level.
    const auto key = [](const MenuFileName& m) {
        // false sorts before true, which puts the levels first. The name settles ties, so
        // DIRS010.BBS comes before DIRS10.BBS.
        return std::make_tuple(!m.level.has_value(), m.level.value_or(0), m.kind, m.name);
    };
    return key(a) < key(b);
}

std::vector<MenuFileName> find_menu_files(const std::filesystem::path& directory, std::error_code& error) {
    std::vector<MenuFileName> menus;
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from the caller's error: an entry whose status cannot be read is skipped and
        // the walk goes on.
        std::error_code ignored;
        if (!entry->is_regular_file(ignored)) {
            continue;
        }
        if (auto menu = menu_file_name(entry->path())) {
            menus.push_back(std::move(*menu));
        }
    }
    // A walk that fails midway gives no partial list.
    if (error) {
        return {};
    }
    std::sort(menus.begin(), menus.end(), reads_before);
    return menus;
}

}  // namespace zedar
