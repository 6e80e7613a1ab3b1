// The DOS-name layer's questions, answered by Windows, where DOS names are
// native: the drive letter is kept, both separators work, the file system
// itself ignores letter case, and the FAT attributes are real.
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "base/error_stop.hpp"
#include "host/dos_names_windows.hpp"
#include "host/windows_files.hpp"

namespace zedar {
namespace {

// "C:\" and "C:/" are that drive's root, "\" the current drive's. A drive
// without a separator ("C:BBS") means the current directory of that drive,
// which is the current directory when the program runs on that drive.
std::string host_root(std::string_view dos_root) {
    if (dos_root.empty()) return {};
    const bool from_root = dos_root.back() == '\\' || dos_root.back() == '/';
    if (!from_root) return {};
    if (dos_root.size() >= 3 && dos_root[1] == ':') return std::string(dos_root.substr(0, 2)) + "/";
    return "/";
}

bool host_entry_exists(const std::string& host_path, std::string_view dos_name) {
    if (::GetFileAttributesW(windows::wide(host_path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = ::GetLastError();
    if (!windows::means_missing(error)) error_stop(dos_name, windows::system_message(error));
    return false;
}

bool is_ordinary_host_file(const std::string& host_path, std::string_view name, std::string_view dos_name) {
    if (name.empty() || name[0] == '.') return false;
    const DWORD attributes = ::GetFileAttributesW(windows::wide(host_path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (windows::means_missing(error)) return false;
        error_stop(dos_name, windows::system_message(error));
    }
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_HIDDEN |
                          FILE_ATTRIBUTE_SYSTEM)) == 0;
}


std::string join(const std::string& directory, std::string_view name) {
    if (directory.empty()) return std::string(name);
    if (directory.back() == '/') return directory + std::string(name);
    return directory + "/" + std::string(name);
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
std::string resolve_component(const Resolving& directory, std::string_view component) {
    if (component == "." || component == "..") return std::string(component);
    if (host_entry_exists(join(directory.host, component), directory.dos + std::string(component)))
        return std::string(component);
    return std::string(entry_for(
        host_directory_names(directory.host.empty() ? "." : directory.host, dos_directory_name(directory.dos)),
        component));
}

// The components resolved from a place whose DOS name is place.dos (a
// directory's, ending in a separator, or empty).
Resolving resolve_components(Resolving place, const DosNameParts& parts, std::size_t count) {
    const std::string dos_start = place.dos;
    place.dos += std::string(parts.start);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string entry = resolve_component(place, parts.components[i]);
        place.host = join(place.host, entry);
        place.relative = join(place.relative, entry);
        place.dos = dos_directory_prefix(dos_start + std::string(parts.written_through[i]));
    }
    return place;
}

Resolving resolve(std::string_view dos_name) {
    const DosNameParts parts = split_dos_name(dos_name);
    return resolve_components({host_root(parts.start), {}, {}}, parts, parts.components.size());
}

bool names_something(std::string_view dos_name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(windows::wide(host_path(dos_name)), error));
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::vector<std::string> host_directory_names(const std::string& host_directory, std::string_view dos_directory) {
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileExW(windows::wide(host_directory + "/*").c_str(), FindExInfoBasic, &entry,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (windows::means_missing(error)) return {};
        error_stop(dos_directory, "cannot list the directory: " + windows::system_message(error));
    }
    std::vector<std::string> names;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(windows::narrow(name));
    } while (::FindNextFileW(search, &entry));
    // The end of a listing and a failed read both stop the loop; only the
    // error code tells them apart, and a failure taken for the end would
    // make a name that is there look missing.
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES)
        error_stop(dos_directory, "cannot list the directory: " + windows::system_message(error));
    std::sort(names.begin(), names.end());
    return names;
}

std::string host_path(std::string_view dos_name) {
    std::string path = resolve(dos_name).host;
    return path.empty() ? std::string(".") : path;
}

std::string host_name_in(const DosDirectory& directory, std::string_view dos_file_name) {
    const DosNameParts parts = split_dos_name(dos_file_name);
    const Resolving start{host_path(directory.dos_directory()), directory.dos_prefix(), {}};
    return resolve_components(start, parts, parts.components.size()).relative;
}

std::string host_path_in(const DosDirectory& directory, std::string_view dos_file_name) {
    return join(host_path(directory.dos_directory()), host_name_in(directory, dos_file_name));
}

std::string find_host_file(std::string_view dos_name) {
    const DosNameParts parts = split_dos_name(dos_name);
    if (parts.components.empty()) return {};
    const std::string pattern(parts.components.back());
    const Resolving directory =
        resolve_components({host_root(parts.start), {}, {}}, parts, parts.components.size() - 1);
    if (!is_pattern(pattern) && is_ordinary_host_file(join(directory.host, pattern), pattern, directory.dos + pattern))
        return pattern;
    for (const std::string& entry :
         host_directory_names(directory.host.empty() ? "." : directory.host, dos_directory_name(directory.dos)))
        if (matches_pattern(entry, pattern) && is_ordinary_host_file(join(directory.host, entry), entry, directory.dos + entry))
            return entry;
    return {};
}

std::string first_missing_part(std::string_view dos_name) {
    for (std::size_t end = 0; end < dos_name.size(); ++end) {
        // A leading separator is the root, which is always there.
        if (!is_separator(dos_name[end]) || end == 0 || (end == 2 && dos_name[1] == ':')) continue;
        const std::string_view directory = dos_name.substr(0, end + 1);
        if (!names_something(directory)) return std::string(directory);
    }
    if (!names_something(dos_name)) return std::string(dos_name);
    return {};
}

}  // namespace zedar
