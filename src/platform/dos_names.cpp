/*
 * Turns DOS-style file names into paths on a case-sensitive host file system, and picks files by
 * wildcard. A name is split into a root and components, then each component is matched against the
 * real directory entries, exact spelling first and ASCII case ignored second. Nothing is cached
 * between lookups except the host directory a DosDirectory resolves when constructed. Failures
 * show up as empty results or unresolved spellings, not as errors.
 */
#include "platform/dos_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#if __has_include(<linux/msdos_fs.h>)
#include <linux/msdos_fs.h>
#endif

namespace zedar {
namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Uses lstat, so a symbolic link counts as existing even when its target is missing.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

std::string join(const std::string& directory, std::string_view name) {
    // An empty directory means the current one; adding a slash here would turn a relative name
    // into an absolute one.
    if (directory.empty()) return std::string(name);
    if (directory.back() == '/') return directory + std::string(name);
    return directory + "/" + std::string(name);
}

// Splits a DOS name into its directory prefix (host form: "/" when absolute,
// empty when relative) and its components.
struct SplitName {
    std::string root;
    std::vector<std::string> components;
};

SplitName split_dos_name(std::string_view name) {
    // The drive letter is dropped, not mapped: "C:\BBS\MENU" gives root "/" with BBS and MENU,
    // while "C:MENU" stays relative. Setting bit 0x20 lets one range test cover both cases.
    if (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z'))
        name.remove_prefix(2);
    SplitName split;
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) split.root = "/";
    std::string component;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            // Skipping empty components makes doubled, leading and trailing separators harmless to
            // the split.
            if (!component.empty()) split.components.push_back(component);
            component.clear();
        } else {
            component.push_back(c);
        }
    }
    if (!component.empty()) split.components.push_back(component);
    return split;
}

// The entry of the directory that a component names.
std::string resolve_component(const std::string& directory, const std::string& component) {
    if (component == "." || component == "..") return component;
    // The exact spelling must be tried first: with both "MENU.TXT" and "menu.txt" present, the
    // sorted scan below would give "MENU.TXT" for either.
    if (exists(join(directory, component))) return component;
    for (const std::string& entry : directory_names(directory.empty() ? "." : directory))
        if (same_name_ignoring_case(entry, component)) return entry;
    // An unmatched name is returned as given, so a path can still be formed for a file yet to be
    // created.
    return component;
}

std::string resolve_components(std::string path, const std::vector<std::string>& components) {
    // Goes left to right because each listing needs the real spelling of the directories before
    // it.
    for (const std::string& component : components) path = join(path, resolve_component(path, component));
    return path;
}

bool is_ordinary_file(const std::string& path, std::string_view name) {
    if (name.empty() || name[0] == '.') return false;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
#ifdef FAT_IOCTL_GET_ATTRIBUTES
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        __u32 attributes = 0;
        // A file system that doesn't support this request makes the ioctl fail, which leaves the
        // file unmarked and so ordinary.
        bool marked = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0 &&
                      (attributes & (ATTR_HIDDEN | ATTR_SYS)) != 0;
        ::close(fd);
        if (marked) return false;
    }
#endif
    return true;
}

}  // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // Tries every length for the star, from nothing to the whole name: "*.bbs" matches
        // "MAIN.BBS" at skip 4.
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (matches_pattern(name.substr(skip), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && fold(pattern[0]) != fold(name[0])) return false;
    return matches_pattern(name.substr(1), pattern.substr(1));
}

std::vector<std::string> directory_names(const std::string& host_directory) {
    std::vector<std::string> names;
    DIR* directory = ::opendir(host_directory.c_str());
    if (!directory) return names;
    while (const dirent* entry = ::readdir(directory)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(directory);
    // readdir promises no order; sorting makes the first match in the callers repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string host_path(std::string_view dos_name) {
    SplitName split = split_dos_name(dos_name);
    std::string path = resolve_components(split.root, split.components);
    return path.empty() ? std::string(".") : path;
}

// The qualified call is needed because the member host_path hides the free function.
DosDirectory::DosDirectory(std::string_view dos_directory)
    : dos_directory_(dos_directory), host_directory_(zedar::host_path(dos_directory)) {}

std::string DosDirectory::dos_path(std::string_view dos_file_name) const {
    std::string name = dos_directory_;
    if (!name.empty() && name.back() != '\\' && name.back() != '/') name += '\\';
    return name.append(dos_file_name);
}

std::string DosDirectory::host_path(std::string_view dos_file_name) const {
    // Only the components are used, so a drive letter or leading separator in the file name
    // doesn't replace the directory.
    return resolve_components(host_directory_, split_dos_name(dos_file_name).components);
}

// Returns the bare entry name as the host spells it, without its directory, or an empty string
// when nothing fits.
std::string find_host_file(std::string_view dos_name) {
    SplitName split = split_dos_name(dos_name);
    if (split.components.empty()) return {};
    std::string pattern = split.components.back();
    split.components.pop_back();
    std::string directory = resolve_components(split.root, split.components);
    if (pattern.find_first_of("*?") == std::string::npos &&
        is_ordinary_file(join(directory, pattern), pattern))
        return pattern;
    for (const std::string& entry : directory_names(directory.empty() ? "." : directory))
        if (matches_pattern(entry, pattern) && is_ordinary_file(join(directory, entry), entry)) return entry;
    return {};
}

}  // namespace zedar
