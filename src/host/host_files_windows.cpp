// The host files on Windows: every file reached by the one route from its
// DOS name over open directory handles (dos_route_windows), every check
// made on the handle that is then used. Files the run reads are opened with
// all sharing allowed, so that the BBS (or a caller's door) may go on
// reading and writing its own files meanwhile. A menu is replaced by a
// temporary file beside it, flushed, given the old menu's attributes and
// security, then renamed over the old name in one step, so that a reader
// finds the old menu or the new one, never none.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <winternl.h>
#include <aclapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/error_stop.hpp"
#include "host/dos_route_windows.hpp"
#include "host/host_files.hpp"
#include "host/temporary_file_note.hpp"
#include "host/temporary_names.hpp"
#include "host/windows_files.hpp"

namespace zedar {

using windows::Handle;
using windows::Node;
using windows::RoutedFile;
using windows::Use;
using windows::share_everything;

struct ReplacementDirectory::Host {
    std::optional<Node> directory;  // opened at the first file replaced
    std::vector<std::string> names;  // its names, with the run's new files
};

namespace {

// The error stop for a failed system call: the file, and the system's own
// words for what went wrong.
[[noreturn]] void system_error_stop(std::string_view dos_name, DWORD error = ::GetLastError()) {
    error_stop(dos_name, windows::system_message(error));
}

// One call reads or writes at most this much: the system's counts are 32-bit.
constexpr std::size_t largest_transfer = 1 << 30;

class HostInput final : public ByteSource {
public:
    HostInput(Node file, std::string_view dos_name) : file_(std::move(file)), dos_name_(dos_name) {}
    std::size_t read_bytes(char* buffer, std::size_t size) override {
        DWORD count = 0;
        if (!::ReadFile(file_.get(), buffer, static_cast<DWORD>(std::min(size, largest_transfer)), &count, nullptr))
            system_error_stop(dos_name_);
        return count;
    }

private:
    Node file_;
    std::string dos_name_;
};

bool is_regular(DWORD attributes) { return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0; }

// Only a file on a disk is read, so a device or a pipe can't hang the run.
std::unique_ptr<ByteSource> input_from(const RoutedFile& routed, std::string_view dos_name,
                                       std::string_view when_missing = {}) {
    if (!routed.file) {
        if (!when_missing.empty()) error_stop(dos_name, std::string(when_missing));
        system_error_stop(dos_name, ERROR_FILE_NOT_FOUND);
    }
    if (!is_regular(routed.file->attributes) || ::GetFileType(routed.file->get()) != FILE_TYPE_DISK)
        error_stop(dos_name, "not a regular file");
    return std::make_unique<HostInput>(*routed.file, dos_name);
}

// Where a DOS name's last component begins: its directory is what comes before.
std::size_t last_component(std::string_view dos_name) {
    const DosNameParts parts = split_dos_name(dos_name);
    if (parts.components.empty()) return dos_name.size();
    return static_cast<std::size_t>(parts.components.back().data() - dos_name.data());
}

// Whether DOS would find a listed name: no directory, device, hidden or
// system file, and no name beginning with ".".
bool ordinary(const windows::ListedName& entry) {
    return !entry.name.empty() && entry.name[0] != '.' &&
           (entry.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_SYSTEM)) == 0;
}

// A run killed where nothing could act (from the Task Manager, a power
// cut) left its temporary file behind, and nobody else will remove it. A
// live run holds its own without delete sharing, so the files that can be
// deleted are exactly the ones nobody holds. One that cannot be removed is
// left as it is: it never stops the run.
bool remove_if_abandoned(const Node& directory, const std::string& name) {
    HANDLE opened = INVALID_HANDLE_VALUE;
    if (windows::open_relative(directory.get(), windows::wide(name),
                               DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE, share_everything,
                               FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT,
                               opened) != 0)
        return false;
    const Handle file(opened);
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic) ||
        (basic.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        if (!::SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic)) return false;
    }
    FILE_DISPOSITION_INFO removal{TRUE};
    return ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &removal, sizeof removal) != 0;
}

std::vector<std::string> list_and_sweep(const Node& directory, std::string_view dos_directory) {
    std::vector<std::string> names;
    for (windows::ListedName& entry : windows::directory_names(windows::system_files(), directory, dos_directory))
        if (!temporary_maker(entry.name) || !remove_if_abandoned(directory, entry.name))
            names.push_back(std::move(entry.name));
    return names;
}

// The attributes a menu keeps from the old one; the new content is
// unarchived, as any file written.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The old menu's attributes and security on the new one: its access list
// always, its owner and group where the running account may give them.
void keep_old(HANDLE old, HANDLE replacement, std::string_view dos_name) {
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(old, FileBasicInfo, &basic, sizeof basic)) system_error_stop(dos_name);
    const DWORD attributes = (basic.FileAttributes & kept_attributes) | FILE_ATTRIBUTE_ARCHIVE;
    basic = FILE_BASIC_INFO{};
    basic.FileAttributes = attributes;
    if (!::SetFileInformationByHandle(replacement, FileBasicInfo, &basic, sizeof basic)) system_error_stop(dos_name);

    PSID owner = nullptr;
    PSID group = nullptr;
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(old, SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                          &group, &access, nullptr, &descriptor) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION protection =
        (control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
    if (access) ::SetSecurityInfo(replacement, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | protection, nullptr, nullptr, access, nullptr);
    ::SetSecurityInfo(replacement, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, owner, group,
                      nullptr, nullptr);
    ::LocalFree(descriptor);
}

// The temporary file put in the menu's place in one step, relative to the
// directory, by the file system's own call (the Win32 one makes the name a
// path from the current directory first): with the POSIX rename, which a
// reader that shares deleting does not hold up, where the system has it;
// else the plain one.
DWORD rename_over(HANDLE file, HANDLE directory, const std::wstring& name) {
    // The POSIX rename's class is newer than the headers' list of them.
    FILE_INFORMATION_CLASS rename_information_ex;
    const int rename_information_ex_number = 65;
    std::memcpy(&rename_information_ex, &rename_information_ex_number, sizeof rename_information_ex);
    constexpr ULONG replace_posix_way = FILE_RENAME_FLAG_POSIX_SEMANTICS | FILE_RENAME_FLAG_REPLACE_IF_EXISTS;
    static bool posix_rename = true;
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->RootDirectory = directory;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), rename->FileName);
    const ULONG size = static_cast<ULONG>(buffer.size());
    IO_STATUS_BLOCK status{};
    if (posix_rename) {
        std::memcpy(buffer.data(), &replace_posix_way, sizeof replace_posix_way);
        const NTSTATUS result = ::NtSetInformationFile(file, &status, rename, size, rename_information_ex);
        if (result >= 0) return 0;
        const DWORD error = ::RtlNtStatusToDosError(result);
        if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION &&
            error != ERROR_CALL_NOT_IMPLEMENTED)
            return error;
        posix_rename = false;
    }
    const ULONG replace_if_exists = TRUE;
    std::memcpy(buffer.data(), &replace_if_exists, sizeof replace_if_exists);
    const NTSTATUS result = ::NtSetInformationFile(file, &status, rename, size, FileRenameInformation);
    return result >= 0 ? 0 : ::RtlNtStatusToDosError(result);
}

// A temporary name of this run beside the menu, made and held open without
// delete sharing: no other run's sweep can take it while this run lives.
Handle make_temporary(const Node& directory, const std::string& menu, std::string_view dos_name) {
    const ACCESS_MASK full = GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC | SYNCHRONIZE;
    const ULONG options = FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT;
    for (int count = 0; count < 100; ++count) {
        const std::wstring name = windows::wide(temporary_name(menu, ::GetCurrentProcessId(), count));
        HANDLE opened = INVALID_HANDLE_VALUE;
        // Giving the file the old menu's owner takes WRITE_OWNER, which
        // not every account gets on a file of its own.
        DWORD error = windows::open_relative(directory.get(), name, full | WRITE_OWNER, FILE_SHARE_READ, FILE_CREATE,
                                             options, opened);
        if (error == ERROR_ACCESS_DENIED)
            error = windows::open_relative(directory.get(), name, full, FILE_SHARE_READ, FILE_CREATE, options, opened);
        if (error == 0) return Handle(opened);
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) system_error_stop(dos_name, error);
    }
    error_stop(dos_name, "no free name for a temporary file beside it");
}

class Replacement final : public ByteSink {
public:
    Replacement(Node directory, std::string name, std::optional<Node> old, std::string_view dos_name)
        : directory_(std::move(directory)), name_(std::move(name)), old_(std::move(old)), dos_name_(dos_name),
          file_(make_temporary(directory_, name_, dos_name_)) {
        // While the temporary file is there, Ctrl-C removes it.
        note_temporary_file(file_.get());
    }

    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    ~Replacement() override {
        if (!file_.valid()) return;
        note_temporary_file(nullptr);
        FILE_DISPOSITION_INFO removal{TRUE};
        ::SetFileInformationByHandle(file_.get(), FileDispositionInfo, &removal, sizeof removal);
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

    // The note is taken back before each rename, so that Ctrl-C never
    // removes the file once it is the menu; one then leaves the temporary
    // file to the next run's sweep.
    void commit() override {
        if (!::FlushFileBuffers(file_.get())) system_error_stop(dos_name_);
        if (old_) keep_old(old_->get(), file_.get(), dos_name_);
        old_.reset();  // an open file is not replaced but by the POSIX rename
        const std::wstring name = windows::wide(name_);
        DWORD failure = 0;
        windows::while_held([&] {
            note_temporary_file(nullptr);
            failure = rename_over(file_.get(), directory_.get(), name);
            if (failure == 0) return DWORD{0};
            note_temporary_file(file_.get());
            // Without the POSIX rename, a menu that a reader holds open
            // refuses the rename as access denied, as it does its removal.
            return failure == ERROR_ACCESS_DENIED ? DWORD{ERROR_SHARING_VIOLATION} : failure;
        });
        if (failure != 0) system_error_stop(dos_name_, failure);
        file_.close();
    }

private:
    Node directory_;
    std::string name_;
    std::optional<Node> old_;
    std::string dos_name_;
    Handle file_;
};

// Where DOS would have refused to open the menu for output, the run stops
// when it is opened, before its body is written: a directory or device by
// that name, or a file with the read-only attribute. A link in the menu's
// place is not replaced: what it leads to stays as it is.
void check_replaceable(const RoutedFile& routed, std::string_view dos_name) {
    if (routed.linked) error_stop(dos_name, "a link is in its place, and what it leads to is not replaced");
    if (routed.file && !is_regular(routed.file->attributes)) error_stop(dos_name, "not a regular file");
    if (routed.file && (routed.file->attributes & FILE_ATTRIBUTE_READONLY) != 0) error_stop(dos_name, "read-only");
}

}  // namespace

std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name, std::string_view when_missing) {
    const RoutedFile routed = windows::route_to_file(windows::system_files(), dos_name, dos_name, Use::read);
    return input_from(routed, dos_name, when_missing);
}

// The configuration is found in the current directory the DOS way: the
// name as written first, else the first ordinary file that matches.
std::optional<FoundInput> open_found_input(std::string_view dos_name) {
    const std::size_t last = last_component(dos_name);
    const std::string_view dos_directory = dos_name.substr(0, last);
    const std::string pattern(dos_name.substr(last));
    if (pattern.empty()) return std::nullopt;
    windows::FileSystem& files = windows::system_files();
    const Node directory = windows::route_to_directory(files, dos_directory, dos_name);
    const std::vector<windows::ListedName> names = windows::directory_names(files, directory, dos_directory);
    auto found = std::find_if(names.begin(), names.end(),
                              [&](const windows::ListedName& entry) { return entry.name == pattern && ordinary(entry); });
    if (found == names.end())
        found = std::find_if(names.begin(), names.end(), [&](const windows::ListedName& entry) {
            return matches_pattern(entry.name, pattern) && ordinary(entry);
        });
    if (found == names.end()) return std::nullopt;
    const std::string found_dos_name = std::string(dos_directory) + found->name;
    const std::vector<std::string> listing{found->name};
    const RoutedFile routed =
        windows::route_in(files, directory, listing, found->name, found_dos_name, Use::read);
    return FoundInput{found->name, input_from(routed, found_dos_name)};
}

// A list of the BBS that is not there yet is made empty, as the BBS's own
// record access would make it.
std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name) {
    windows::FileSystem& files = windows::system_files();
    RoutedFile routed = windows::route_to_file(files, dos_name, dos_name, Use::read);
    if (!routed.file) {
        HANDLE created = INVALID_HANDLE_VALUE;
        const DWORD error = windows::open_relative(
            routed.directory.get(), windows::wide(routed.name), FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
            share_everything, FILE_OPEN_IF, FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT, created);
        if (error != 0) system_error_stop(dos_name, error);
        Handle owned(created);
        routed = windows::route_to_file(files, dos_name, dos_name, Use::read);
    }
    return input_from(routed, dos_name);
}

std::unique_ptr<ByteSource> open_host_input_if_present(std::string_view dos_name) {
    const RoutedFile routed =
        windows::route_to_file(windows::system_files(), dos_name, dos_name, Use::read);
    if (!routed.file) return nullptr;
    return input_from(routed, dos_name);
}

// Found as the replacement finds it, in the directory's listing, and
// checked as it checks it; then opened for reading by the name found.
std::unique_ptr<ByteSource> open_replaced_file(std::string_view dos_directory, std::string_view dos_file_name) {
    const DosDirectory names(dos_directory);
    const std::string dos_name = names.dos_path(dos_file_name);
    windows::FileSystem& files = windows::system_files();
    const Node directory = windows::route_to_directory(files, names.dos_directory(), dos_name);
    const std::vector<std::string> listing = windows::directory_listing(files, directory, names.dos_directory());
    const RoutedFile routed =
        windows::route_in(files, directory, listing, dos_file_name, dos_name, Use::replace);
    check_replaceable(routed, dos_name);
    if (!routed.file) return nullptr;
    const std::vector<std::string> found{routed.name};
    return input_from(windows::route_in(files, directory, found, routed.name, dos_name, Use::read),
                      dos_name);
}

ReadableFile::ReadableFile(const std::filesystem::path& path) {
    try {
        const RoutedFile routed = windows::route_to_host_file(windows::system_files(), path.wstring(),
                                                             windows::shown(path.wstring()));
        if (!routed.file) {
            error_ = ENOENT;
            return;
        }
        directory_ = routed.file->is_directory();
        if (directory_) return;
        HANDLE duplicate = nullptr;
        if (!::DuplicateHandle(::GetCurrentProcess(), routed.file->get(), ::GetCurrentProcess(), &duplicate, 0, FALSE,
                               DUPLICATE_SAME_ACCESS)) {
            error_ = EACCES;
            return;
        }
        fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(duplicate), _O_RDONLY | _O_BINARY);
        if (fd_ < 0) {
            ::CloseHandle(duplicate);
            error_ = EMFILE;
        }
    } catch (const ErrorStop& refused) {
        refusal_ = refused.cause;
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) ::_close(fd_);
}

// Windows has no unnamed files: every temporary is named.
ReplacementDirectory::ReplacementDirectory(std::string_view dos_directory, Temporaries temporaries)
    : host_(std::make_unique<Host>()), names_(dos_directory), temporaries_(temporaries) {}

ReplacementDirectory::~ReplacementDirectory() = default;

std::unique_ptr<ByteSink> ReplacementDirectory::replace(std::string_view dos_file_name) {
    windows::FileSystem& files = windows::system_files();
    if (!host_->directory) {
        host_->directory = windows::route_to_directory(files, names_.dos_directory(), names_.dos_path(dos_file_name));
        host_->names = list_and_sweep(*host_->directory, names_.dos_directory());
    }
    const std::string dos_name = names_.dos_path(dos_file_name);
    RoutedFile routed =
        windows::route_in(files, *host_->directory, host_->names, dos_file_name, dos_name, Use::replace);
    check_replaceable(routed, dos_name);
    auto replacement = std::make_unique<Replacement>(*host_->directory, routed.name, std::move(routed.file), dos_name);
    add_entry(host_->names, routed.name);
    return replacement;
}

// A rename is kept in the file system's journal with the directory it
// changes: a Windows directory has nothing more to flush.
void ReplacementDirectory::flush() {}

}  // namespace zedar
