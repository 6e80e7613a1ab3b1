#include "host/dos_names.hpp"

#include <algorithm>
#include <functional>

#include "host/host_entries.hpp"

namespace zedar {
namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string join(const std::string& directory, std::string_view name) {
    if (directory.empty()) return std::string(name);
    if (directory.back() == '/') return directory + std::string(name);
    return directory + "/" + std::string(name);
}

// A DOS directory's name as the sysop writes it, for the error stop: without
// a separator at its end, unless that is all there is.
std::string dos_directory_name(const std::string& dos_prefix) {
    std::string name = dos_prefix;
    while (name.size() > 1 && (name.back() == '\\' || name.back() == '/') && name[name.size() - 2] != ':')
        name.pop_back();
    return name.empty() ? std::string(".") : name;
}

// A DOS name split into its start (the drive and root as written, in DOS and
// host form) and its components, each with the DOS name as written up to
// the separator after it, for the error stop.
struct SplitName {
    std::string dos_root;
    std::string root;
    std::vector<std::string> components;
    std::vector<std::string> dos_through;
};

// Where a DOS name's components begin: after its drive and root.
std::size_t components_start(std::string_view name) {
    std::size_t start = 0;
    if (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z')) start = 2;
    if (name.size() > start && (name[start] == '\\' || name[start] == '/')) ++start;
    return start;
}

SplitName split_dos_name(std::string_view name) {
    SplitName split;
    const std::size_t start = components_start(name);
    split.dos_root = std::string(name.substr(0, start));
    split.root = host_root(split.dos_root);
    std::string component;
    for (std::size_t at = start; at <= name.size(); ++at) {
        const bool separator = at < name.size() && (name[at] == '\\' || name[at] == '/');
        if (at < name.size() && !separator) {
            component.push_back(name[at]);
            continue;
        }
        if (!component.empty()) {
            split.components.push_back(component);
            split.dos_through.emplace_back(name.substr(0, std::min(at + 1, name.size())));
        }
        component.clear();
    }
    return split;
}

// A directory's DOS name ready for its files' names to follow.
std::string with_separator(std::string_view dos_directory) {
    std::string name(dos_directory);
    if (!name.empty() && name.back() != '\\' && name.back() != '/' && name.back() != ':') name += '\\';
    return name;
}

// A host path being resolved, with the DOS name of the same place.
struct Resolving {
    std::string host;
    std::string dos;
    std::string relative;  // the host path from where the resolving began
};

// The entry of the directory that a component names. An exact-case entry
// is asked for on its own first, so that the directory is listed only when
// the case differs.
std::string resolve_component(const Resolving& directory, const std::string& component) {
    if (component == "." || component == "..") return component;
    if (host_entry_exists(join(directory.host, component), directory.dos + component)) return component;
    return std::string(entry_for(
        host_directory_names(directory.host.empty() ? "." : directory.host, dos_directory_name(directory.dos)),
        component));
}

// The components resolved from a place whose DOS name is dos_start (a
// directory's, ending in a separator, or empty).
Resolving resolve_components(Resolving place, const SplitName& split) {
    const std::string dos_start = place.dos;
    place.dos += split.dos_root;
    if (split.components.empty()) return place;
    // When the whole name is there as written, every component is its own
    // exact-case entry, and one question answers for all of them; any
    // other answer takes the way of one component at a time.
    std::string written = split.components.front();
    for (std::size_t i = 1; i < split.components.size(); ++i) written = join(written, split.components[i]);
    if (host_entry_exists_as_written(join(place.host, written))) {
        place.host = join(place.host, written);
        place.relative = join(place.relative, written);
        place.dos = with_separator(dos_start + split.dos_through.back());
        return place;
    }
    for (std::size_t i = 0; i < split.components.size(); ++i) {
        const std::string entry = resolve_component(place, split.components[i]);
        place.host = join(place.host, entry);
        place.relative = join(place.relative, entry);
        place.dos = with_separator(dos_start + split.dos_through[i]);
    }
    return place;
}


}  // namespace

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
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (matches_pattern(name.substr(skip), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && fold(pattern[0]) != fold(name[0])) return false;
    return matches_pattern(name.substr(1), pattern.substr(1));
}

std::string host_path(std::string_view dos_name) {
    const SplitName split = split_dos_name(dos_name);
    std::string path = resolve_components({split.root, {}, {}}, split).host;
    return path.empty() ? std::string(".") : path;
}

std::string host_path_as_written(std::string_view dos_name) {
    const std::size_t start = components_start(dos_name);
    std::string path = host_root(dos_name.substr(0, start));
    path.reserve(path.size() + dos_name.size() - start);
    bool in_component = false;
    for (char c : dos_name.substr(start)) {
        if (c == '\\' || c == '/') {
            in_component = false;
            continue;
        }
        if (!in_component && !path.empty() && path.back() != '/') path += '/';
        in_component = true;
        path += c;
    }
    return path.empty() ? std::string(".") : path;
}

DosDirectory::DosDirectory(std::string_view dos_directory)
    : DosDirectory(dos_directory, zedar::host_path(dos_directory)) {}

DosDirectory::DosDirectory(std::string_view dos_directory, std::string host_directory)
    : dos_prefix_(with_separator(dos_directory)),
      dos_name_(dos_directory_name(std::string(dos_directory))),
      host_directory_(std::move(host_directory)) {}

std::string DosDirectory::dos_path(std::string_view dos_file_name) const {
    std::string path;
    path.reserve(dos_prefix_.size() + dos_file_name.size());
    return path.append(dos_prefix_).append(dos_file_name);
}

std::string DosDirectory::host_path(std::string_view dos_file_name) const {
    return join(host_directory_, host_name(dos_file_name));
}

std::string DosDirectory::host_name(std::string_view dos_file_name) const {
    return resolve_components({host_directory_, dos_prefix_, {}}, split_dos_name(dos_file_name)).relative;
}

std::string find_host_file(std::string_view dos_name) {
    SplitName split = split_dos_name(dos_name);
    if (split.components.empty()) return {};
    std::string pattern = split.components.back();
    split.components.pop_back();
    split.dos_through.pop_back();
    Resolving directory = resolve_components({split.root, {}, {}}, split);
    if (pattern.find_first_of("*?") == std::string::npos &&
        is_ordinary_host_file(join(directory.host, pattern), pattern, directory.dos + pattern))
        return pattern;
    for (const std::string& entry :
         host_directory_names(directory.host.empty() ? "." : directory.host, dos_directory_name(directory.dos)))
        if (matches_pattern(entry, pattern) && is_ordinary_host_file(join(directory.host, entry), entry, directory.dos + entry))
            return entry;
    return {};
}

}  // namespace zedar
