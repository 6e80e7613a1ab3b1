// The host files on Windows. Every file is opened with all sharing allowed,
// so that the BBS (or a caller's door) may go on reading and writing its own
// files meanwhile; menus are replaced the Windows way: the new content in a
// temporary file beside the menu, flushed, then put in the menu's place in
// one step. Links are no concern here: a Windows BBS tree has none that its
// account could plant for a scheduled run to follow.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "base/error_stop.hpp"
#include "host/dos_names_windows.hpp"
#include "host/host_files.hpp"
#include "host/temporary_file_note.hpp"
#include "host/temporary_names.hpp"
#include "host/windows_files.hpp"

namespace zedar {

struct ReplacementDirectory::Host {
    bool swept = false;  // the stale temporary files of gone runs are removed
};

namespace {

using windows::Handle;

// The error stop for a failed system call: the file, and the system's own
// words for what went wrong.
[[noreturn]] void system_error_stop(std::string_view dos_name, DWORD error = ::GetLastError()) {
    error_stop(dos_name, windows::system_message(error));
}

constexpr DWORD share_everything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// One call reads or writes at most this much: the system's counts are 32-bit.
constexpr std::size_t largest_transfer = 1 << 30;

class HostInput final : public ByteSource {
public:
    HostInput(HANDLE handle, std::string_view dos_name) : handle_(handle), dos_name_(dos_name) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        DWORD count = 0;
        if (!::ReadFile(handle_.get(), buffer, static_cast<DWORD>(std::min(size, largest_transfer)), &count, nullptr))
            system_error_stop(dos_name_);
        return count;
    }

private:
    Handle handle_;
    std::string dos_name_;
};

// The attributes of an entry, or nothing when there is none; any other
// failure takes the error stop.
std::optional<DWORD> attributes_of(const std::string& path, std::string_view dos_name) {
    const DWORD attributes = ::GetFileAttributesW(windows::wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return attributes;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return std::nullopt;
    system_error_stop(dos_name, error);
}

bool is_regular(DWORD attributes) { return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0; }

// Only a file on a disk is read, so a device name or a pipe can't hang the run.
std::unique_ptr<ByteSource> open_input(const std::string& path, std::string_view dos_name) {
    const std::optional<DWORD> attributes = attributes_of(path, dos_name);
    if (!attributes) system_error_stop(dos_name, ERROR_FILE_NOT_FOUND);
    if (!is_regular(*attributes)) error_stop(dos_name, "not a regular file");
    Handle file(::CreateFileW(windows::wide(path).c_str(), GENERIC_READ, share_everything, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) system_error_stop(dos_name);
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) error_stop(dos_name, "not a regular file");
    return std::make_unique<HostInput>(file.release(), dos_name);
}

// A run ended where nothing could act (killed from the Task Manager, a
// power cut) left its temporary file behind; the process that made it is
// gone, so nobody else will remove it. One that still runs (or that this
// account may not look at) is some other run's, and its file stays.
bool maker_is_gone(DWORD process) {
    if (process == ::GetCurrentProcessId()) return true;
    HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(handle, &code) && code != STILL_ACTIVE;
    ::CloseHandle(handle);
    return ended;
}

void remove_stale_temporaries(const std::string& directory, std::string_view dos_directory) {
    for (const std::string& name : host_directory_names(directory, dos_directory)) {
        const std::optional<unsigned long> maker = temporary_maker(name);
        if (!maker || !maker_is_gone(static_cast<DWORD>(*maker))) continue;
        const std::string path = directory + "/" + name;
        const DWORD attributes = ::GetFileAttributesW(windows::wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !is_regular(attributes)) continue;
        if (!::DeleteFileW(windows::wide(path).c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
            error_stop(dos_directory, "cannot remove the stale temporary file " + name + ": " +
                                          windows::system_message(::GetLastError()));
    }
}

// Another process (a caller's door showing the menu, a virus scanner) may
// hold the menu open without sharing for a moment; the replacement is tried
// again for about two seconds before the run stops.
bool held_by_another_process(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}
constexpr int replacement_tries = 40;
constexpr DWORD pause_between_tries_ms = 50;

// Wine's ReplaceFileW refuses a relative path with a forward slash in it,
// "BBS\DISPLAY/DIRS10.BBS", as an invalid directory name (and with
// backslashes only it leaves a file of its own behind when the menu is
// held): a menu directory named from the current one is handed over from
// its drive's root, its separators as they are.
std::string from_the_root(const std::string& directory) {
    const bool rooted = (!directory.empty() && (directory[0] == '\\' || directory[0] == '/')) ||
                        (directory.size() >= 2 && directory[1] == ':');
    if (rooted) return directory;
    std::wstring current(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data());
        if (length == 0) return directory;
        if (length < current.size()) {
            current.resize(length);
            break;
        }
        current.resize(length);
    }
    std::string prefix = windows::narrow(current);
    if (prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
    return directory.empty() ? prefix : prefix + directory;
}

class Replacement final : public ByteSink {
public:
    Replacement(std::string directory, std::string name, bool replaces_a_file, std::string_view dos_name)
        : target_(directory + "/" + name), replaces_a_file_(replaces_a_file), dos_name_(dos_name) {
        for (int count = 0; count < 100 && !file_.valid(); ++count) {
            std::string path = directory + "/" + temporary_name(name, ::GetCurrentProcessId(), count);
            file_.adopt(::CreateFileW(windows::wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
            if (file_.valid()) {
                temporary_ = path;
                // While the temporary file is there, Ctrl-C removes it.
                note_temporary_file(-1, temporary_.c_str());
                note_temporary_file_handle(file_.get());
            } else if (::GetLastError() != ERROR_FILE_EXISTS) {
                system_error_stop(dos_name_);
            }
        }
        if (!file_.valid()) error_stop(dos_name_, "no free name for a temporary file beside it");
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    ~Replacement() override {
        file_.close();
        if (!temporary_.empty()) {
            ::DeleteFileW(windows::wide(temporary_).c_str());
            note_temporary_file(-1, nullptr);
        }
    }

    void write_bytes(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD written = 0;
            if (!::WriteFile(file_.get(), data, static_cast<DWORD>(std::min(size, largest_transfer)), &written, nullptr))
                system_error_stop(dos_name_);
            if (written == 0) system_error_stop(dos_name_, ERROR_DISK_FULL);
            data += written;
            size -= written;
        }
    }

    void commit() override {
        if (!::FlushFileBuffers(file_.get()) || !file_.close()) system_error_stop(dos_name_);
        note_temporary_file_handle(nullptr);
        for (int attempt = 1;; ++attempt) {
            if (put_in_place()) break;
            const DWORD error = ::GetLastError();
            if (!held_by_another_process(error) || attempt == replacement_tries) system_error_stop(dos_name_, error);
            ::Sleep(pause_between_tries_ms);
        }
        temporary_.clear();
        note_temporary_file(-1, nullptr);
    }

private:
    // An old menu is replaced by ReplaceFileW, which keeps its security
    // settings and attributes as the old file's permission bits are kept
    // elsewhere; a new one is moved into place, written through to disk.
    bool put_in_place() {
        const std::wstring target = windows::wide(target_);
        const std::wstring temporary = windows::wide(temporary_);
        if (replaces_a_file_) {
            if (::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                               nullptr))
                return true;
            // The old menu went meanwhile: the new one takes its place as a new file.
            if (::GetLastError() != ERROR_FILE_NOT_FOUND) return false;
        }
        return ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }

    std::string target_;
    bool replaces_a_file_;
    std::string dos_name_;
    Handle file_;
    std::string temporary_;  // the temporary file's path while it is there
};

// Runs a step that opens a file by its DOS name. When the step stops and
// a directory on the way does not exist, the stop says which; when the file
// itself does not exist and when_missing is given, that is the reason.
template <class Open>
auto telling_missing_parts(std::string_view dos_name, Open&& open, std::string_view when_missing = {}) {
    try {
        return open();
    } catch (ErrorStop&) {
        const std::string missing = first_missing_part(dos_name);
        if (!missing.empty() && missing.size() < dos_name.size())
            error_stop(dos_name, "the directory " + missing + " does not exist");
        if (!missing.empty() && !when_missing.empty()) error_stop(dos_name, std::string(when_missing));
        throw;
    }
}

std::unique_ptr<ByteSource> open_records(std::string_view dos_name) {
    const std::string path = host_path(dos_name);
    if (!attributes_of(path, dos_name)) {
        Handle created(::CreateFileW(windows::wide(path).c_str(), GENERIC_WRITE, share_everything, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!created.valid() && ::GetLastError() != ERROR_FILE_EXISTS) system_error_stop(dos_name);
        if (!created.close()) system_error_stop(dos_name);
    }
    return open_input(path, dos_name);
}

// Where DOS would have refused to open the menu for output, the run stops
// here, before its body is written: a directory or device by that name, or
// a file with the read-only attribute.
// The directory a menu goes into, which must be one; its host path.
std::string menu_directory(const DosDirectory& names) {
    const std::string host_directory = host_path(names.dos_directory());
    const std::optional<DWORD> directory = attributes_of(host_directory, names.dos_directory());
    if (!directory) system_error_stop(names.dos_directory(), ERROR_PATH_NOT_FOUND);
    if ((*directory & FILE_ATTRIBUTE_DIRECTORY) == 0) error_stop(names.dos_directory(), "not a directory");
    return host_directory;
}

// Whether there is an old menu, which DOS would open for output.
bool replaceable_old_menu(const std::string& path, const std::string& dos_name) {
    const std::optional<DWORD> old = attributes_of(path, dos_name);
    if (old && !is_regular(*old)) error_stop(dos_name, "not a regular file");
    if (old && (*old & FILE_ATTRIBUTE_READONLY) != 0) error_stop(dos_name, "read-only");
    return old.has_value();
}

std::unique_ptr<ByteSink> replace_in(const DosDirectory& names, std::string_view dos_file_name, bool& swept) {
    const std::string dos_name = names.dos_path(dos_file_name);
    const std::string host_directory = menu_directory(names);
    if (!swept) {
        remove_stale_temporaries(host_directory, names.dos_directory());
        swept = true;
    }
    const std::string name = host_name_in(names, dos_file_name);
    const bool old = replaceable_old_menu(host_path_in(names, dos_file_name), dos_name);
    return std::make_unique<Replacement>(from_the_root(host_directory), name, old, dos_name);
}

}  // namespace

std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name, std::string_view when_missing) {
    return telling_missing_parts(dos_name, [&] { return open_input(host_path(dos_name), dos_name); }, when_missing);
}

std::optional<FoundInput> open_found_input(std::string_view dos_name) {
    std::string name = find_host_file(dos_name);
    if (name.empty()) return std::nullopt;
    std::unique_ptr<ByteSource> source = open_host_input(name);
    return FoundInput{std::move(name), std::move(source)};
}

std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name) {
    return telling_missing_parts(dos_name, [&] { return open_records(dos_name); });
}

std::unique_ptr<ByteSource> open_host_input_if_present(std::string_view dos_name) {
    return telling_missing_parts(dos_name, [&]() -> std::unique_ptr<ByteSource> {
        const std::string path = host_path(dos_name);
        if (!attributes_of(path, dos_name)) return nullptr;
        return open_input(path, dos_name);
    });
}

std::unique_ptr<ByteSource> open_replaced_file(std::string_view dos_directory, std::string_view dos_file_name) {
    const DosDirectory names(dos_directory);
    const std::string dos_name = names.dos_path(dos_file_name);
    return telling_missing_parts(dos_name, [&]() -> std::unique_ptr<ByteSource> {
        menu_directory(names);
        const std::string path = host_path_in(names, dos_file_name);
        if (!replaceable_old_menu(path, dos_name)) return nullptr;
        return open_input(path, dos_name);
    });
}

// Windows has no unnamed files: every temporary is named.
// Windows has no rule for links yet: the file is opened as named.
ReadableFile::ReadableFile(const std::filesystem::path& path)
    : fd_(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)) {
    if (fd_ < 0) {
        // Windows refuses to open a directory as a file.
        struct _stat64 status {};
        directory_ = ::_wstat64(path.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
        error_ = directory_ ? 0 : errno;
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::_close(fd_);
}

ReplacementDirectory::ReplacementDirectory(std::string_view dos_directory, Temporaries temporaries)
    : host_(std::make_unique<Host>()), names_(dos_directory), temporaries_(temporaries) {}

ReplacementDirectory::~ReplacementDirectory() = default;

std::unique_ptr<ByteSink> ReplacementDirectory::replace(std::string_view dos_file_name) {
    return telling_missing_parts(names_.dos_path(dos_file_name),
                                 [&] { return replace_in(names_, dos_file_name, host_->swept); });
}

// Each menu was moved into place written through to disk
// (MOVEFILE_WRITE_THROUGH, or ReplaceFileW's own update of the directory):
// a Windows directory has nothing more to flush.
void ReplacementDirectory::flush() {}

}  // namespace zedar
