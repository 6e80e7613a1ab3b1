/*
 * Works on DOS names purely as text and never asks the file system, so callers supply directory
 * listings themselves. Splitting first sets the drive and root aside, then cuts the rest at either
 * separator. Lookup and insertion both rely on a listing being in byte order, and insertion keeps
 * it so. Case is folded byte by byte, without a locale.
 */
#include "host/dos_names.hpp"

#include <algorithm>
#include <functional>

namespace zedar {
namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Where a DOS name's components begin: after its drive and root.
std::size_t components_start(std::string_view name) {
    std::size_t start = 0;
    // Setting bit 0x20 turns an upper-case letter into its lower-case form, so one range test
    // covers both. C:\BBS gives 3, C:BBS gives 2 and \BBS gives 1.
    if (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z')) start = 2;
    if (name.size() > start && is_separator(name[start])) ++start;
    return start;
}

}  // namespace

std::string dos_directory_name(std::string_view dos_directory) {
    std::string name(dos_directory);
    while (name.size() > 1 && is_separator(name.back()) && name[name.size() - 2] != ':') name.pop_back();
    return name.empty() ? std::string(".") : name;
}

std::string dos_directory_prefix(std::string_view dos_directory) {
    std::string name(dos_directory);
    // An empty name stays empty and C: gets no backslash; adding one would turn a relative place
    // into a root.
    if (!name.empty() && !is_separator(name.back()) && name.back() != ':') name += '\\';
    return name;
}

namespace {

// A path as its components say it: a separator at the start kept, any
// other doubled, closing or "." one left out, each one as a slash.
std::string plain_path(std::string_view path) {
    std::string plain = !path.empty() && is_separator(path.front()) ? "/" : "";
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at < path.size() && !is_separator(path[at])) continue;
        const std::string_view component = path.substr(begin, at - begin);
        if (!component.empty() && component != ".") {
            if (!plain.empty() && plain.back() != '/') plain += '/';
            plain += component;
        }
        begin = at + 1;
    }
    return plain;
}

}  // namespace

std::string searched_path(std::string_view dos_name, std::string_view host_path) {
    const std::string dos = plain_path(dos_name);
    const std::string host = plain_path(host_path);
    // The match must end at a component boundary: BBS\MWORK2 does not say BBS/MWORK, because a 2
    // follows where a slash should.
    const bool said = dos.starts_with(host) &&
                      (dos.size() == host.size() || host.empty() || host.back() == '/' || dos[host.size()] == '/');
    return said ? std::string() : std::string(host_path);
}

DosNameParts split_dos_name(std::string_view name) {
    DosNameParts parts;
    const std::size_t start = components_start(name);
    parts.start = name.substr(0, start);
    parts.from_root = start > 0 && is_separator(name[start - 1]);
    std::size_t begin = start;
    for (std::size_t at = start; at <= name.size(); ++at) {
        if (at < name.size() && !is_separator(name[at])) continue;
        if (at > begin) {
            parts.components.push_back(name.substr(begin, at - begin));
            parts.written_through.push_back(name.substr(0, std::min(at + 1, name.size())));
        }
        begin = at + 1;
    }
    return parts;
}

DosDirectory::DosDirectory(std::string_view dos_directory)
    : dos_prefix_(dos_directory_prefix(dos_directory)), dos_name_(dos_directory_name(dos_directory)) {}

std::string DosDirectory::dos_path(std::string_view dos_file_name) const {
    std::string path;
    path.reserve(dos_prefix_.size() + dos_file_name.size());
    return path.append(dos_prefix_).append(dos_file_name);
}

// The result views either the component or a string in the listing, so it lasts only as long as
// that one does.
std::string_view entry_for(const std::vector<std::string>& sorted_names, std::string_view component) {
    if (component == "." || component == "..") return component;
    if (std::binary_search(sorted_names.begin(), sorted_names.end(), component, std::less<>())) return component;
    for (const std::string& entry : sorted_names)
        if (same_name_ignoring_case(entry, component)) return entry;
    return component;
}

void add_entry(std::vector<std::string>& sorted_names, std::string_view name) {
    const auto place = std::lower_bound(sorted_names.begin(), sorted_names.end(), name, std::less<>());
    if (place == sorted_names.end() || *place != name) sorted_names.emplace(place, name);
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads b for the whole length of
    // a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // Tries every length for the star, none included: *.DAT matches FAREA.DAT once five bytes
        // are skipped. A dot is an ordinary byte, so *.* does not match README.
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (matches_pattern(name.substr(skip), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && fold(pattern[0]) != fold(name[0])) return false;
    return matches_pattern(name.substr(1), pattern.substr(1));
}

}  // namespace zedar
