// The DOS-name layer's questions, answered by Windows, where DOS names are
// native: the drive letter is kept, both separators work, the file system
// itself ignores letter case, and the FAT attributes are real.
#include <windows.h>

#include <algorithm>

#include "base/error_stop.hpp"
#include "host/host_entries.hpp"
#include "host/windows_files.hpp"

namespace zedar {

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

// Windows itself ignores letter case: any entry by that name counts.
bool host_entry_exists_as_written(const std::string& host_path) {
    return ::GetFileAttributesW(windows::wide(host_path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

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

}  // namespace zedar
