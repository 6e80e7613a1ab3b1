// The route's questions answered by the system itself: entries opened
// relative to their directory's handle (NtCreateFile with a root
// directory), a link opened as itself (FILE_OPEN_REPARSE_POINT) until the
// rule follows it, owners read from the entries' security, and what an
// owner could have done worked out by the system's own access check for
// that account (Authz, loaded only when a link of another account is met).
#include <windows.h>
#include <winternl.h>
#include <aclapi.h>
#include <authz.h>
#include <sddl.h>

#include <array>
#include <memory>

#include "host/dos_route_windows.hpp"
#include "host/windows_files.hpp"

namespace zedar::windows {
namespace {

// The handle closes when the last copy of the pointer goes, so copies of a node can share one
// handle.
std::shared_ptr<void> owned(HANDLE handle) {
    return std::shared_ptr<void>(handle, [](HANDLE opened) { ::CloseHandle(opened); });
}

// An open entry and what it is.
Opening described(HANDLE handle, std::wstring path) {
    // The node owns the handle before anything is asked of it, so the failing return below closes
    // it too. The error code is read into the result before that close can change it.
    Node node{owned(handle), std::move(path), 0, 0, {}};
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
        node.attributes = tag.FileAttributes;
        node.reparse_tag = tag.ReparseTag;
    } else {
        // Where the tag query is not supported, the attributes alone still come from the older
        // call, and the reparse tag stays 0.
        BY_HANDLE_FILE_INFORMATION information{};
        if (!::GetFileInformationByHandle(handle, &information)) return {std::nullopt, ::GetLastError()};
        node.attributes = information.dwFileAttributes;
    }
    return {std::move(node), 0};
}

// Each mask carries READ_CONTROL, so that owner_of and account_may can read the security through
// the same handle, and FILE_READ_ATTRIBUTES for described. SYNCHRONIZE is required by the
// synchronous option that open passes to NtCreateFile.
ACCESS_MASK access_for(Purpose purpose) {
    switch (purpose) {
    case Purpose::enter:
        return FILE_TRAVERSE | FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
    case Purpose::read:
        return FILE_READ_DATA | FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
    case Purpose::look:
        break;
    }
    return FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;
}

// The system allocates the text, so it is copied and then given back with LocalFree. A SID that
// cannot be converted gives an empty string.
std::wstring text_of(PSID sid) {
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) return {};
    std::wstring result = text;
    ::LocalFree(text);
    return result;
}

// An entry's security: its owner, group and access list.
struct Security {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Points into the descriptor's memory, so it must not be used after this object is gone.
    // Copying is forbidden because two copies would free the same descriptor.
    PSID owner = nullptr;
    explicit Security(HANDLE handle) {
        if (::GetSecurityInfo(handle, SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
            descriptor = nullptr;
    }
    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;
    ~Security() {
        if (descriptor) ::LocalFree(descriptor);
    }
};

// The system's access check for an account that is not running the
// program, from authz.dll, which only a link of another account needs.
class AccessCheck {
public:
    AccessCheck() {
        // The search is limited to the system directory, so a file of the same name beside the
        // program or in the current directory is not loaded.
        module_ = ::LoadLibraryExW(L"authz.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module_) return;
        initialize_ = reinterpret_cast<decltype(&::AuthzInitializeResourceManager)>(
            reinterpret_cast<void*>(::GetProcAddress(module_, "AuthzInitializeResourceManager")));
        context_ = reinterpret_cast<decltype(&::AuthzInitializeContextFromSid)>(
            reinterpret_cast<void*>(::GetProcAddress(module_, "AuthzInitializeContextFromSid")));
        check_ = reinterpret_cast<decltype(&::AuthzAccessCheck)>(
            reinterpret_cast<void*>(::GetProcAddress(module_, "AuthzAccessCheck")));
        free_context_ = reinterpret_cast<decltype(&::AuthzFreeContext)>(
            reinterpret_cast<void*>(::GetProcAddress(module_, "AuthzFreeContext")));
        // A missing function or a failed start leaves manager_ null. That is the one sign may()
        // tests, so the function pointers are not used unless all four were found.
        if (!initialize_ || !context_ || !check_ || !free_context_ ||
            !initialize_(AUTHZ_RM_FLAG_NO_AUDIT, nullptr, nullptr, nullptr, nullptr, &manager_))
            manager_ = nullptr;
    }

    // Whether the account could have opened an entry of that security so;
    // when the system cannot tell, it could not.
    bool may(const std::wstring& account, PSECURITY_DESCRIPTOR descriptor, ACCESS_MASK access) const {
        if (!manager_ || !descriptor) return false;
        PSID sid = nullptr;
        if (!::ConvertStringSidToSidW(account.c_str(), &sid)) return false;
        AUTHZ_CLIENT_CONTEXT_HANDLE client = nullptr;
        bool allowed = false;
        // With flags of 0 Authz works out the account's group memberships as well, so rights given
        // or denied through a group count in the answer.
        if (context_(0, sid, manager_, nullptr, LUID{}, nullptr, &client)) {
            AUTHZ_ACCESS_REQUEST request{};
            request.DesiredAccess = access;
            ACCESS_MASK granted = 0;
            DWORD error = ERROR_ACCESS_DENIED;
            AUTHZ_ACCESS_REPLY reply{};
            // No object type list is passed, so there is one result, and the reply's two arrays
            // can be single variables.
            reply.ResultListLength = 1;
            reply.GrantedAccessMask = &granted;
            reply.Error = &error;
            // The call succeeding is not enough: the check's own result must be success and each
            // requested bit granted. If FILE_TRAVERSE and READ_CONTROL are asked for and only
            // READ_CONTROL is granted, the answer is false.
            allowed = check_(0, client, &request, nullptr, descriptor, nullptr, 0, &reply, nullptr) &&
                      error == ERROR_SUCCESS && (granted & access) == access;
            free_context_(client);
        }
        ::LocalFree(sid);
        return allowed;
    }

private:
    HMODULE module_ = nullptr;
    decltype(&::AuthzInitializeResourceManager) initialize_ = nullptr;
    decltype(&::AuthzInitializeContextFromSid) context_ = nullptr;
    decltype(&::AuthzAccessCheck) check_ = nullptr;
    decltype(&::AuthzFreeContext) free_context_ = nullptr;
    AUTHZ_RESOURCE_MANAGER_HANDLE manager_ = nullptr;
};

// Where the directories of a final path (\\?\C:\... or \\?\UNC\server\share\...)
// begin after its root.
std::size_t root_length(const std::wstring& path) {
    std::size_t at = 4;  // past \\?\ .
    // A drive path has one part to pass, a share path three (UNC, server, share). In \\?\C:\BBS
    // the root ends at 7; in \\?\UNC\srv\share\dir the steps are 8, 12 and 18. A path that ends
    // inside its root gives its whole length.
    int parts = path.compare(4, 4, L"UNC\\") == 0 ? 3 : 1;
    for (; parts > 0 && at < path.size(); --parts) {
        const std::size_t end = path.find(L'\\', at);
        at = end == std::wstring::npos ? path.size() : end + 1;
    }
    return at;
}

class SystemFiles final : public FileSystem {
public:
    Opening open_start(const std::wstring& path) override {
        // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. Without the reparse
        // point flag, a link given as the start is followed.
        HANDLE handle = ::CreateFileW(path.c_str(), access_for(Purpose::enter), share_everything, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return {std::nullopt, ::GetLastError()};
        return described(handle, path == L"." ? std::wstring() : path);
    }

    Opening open(const Node& directory, const std::wstring& name, Purpose purpose, bool follow) override {
        HANDLE handle = INVALID_HANDLE_VALUE;
        // Without follow, a link is opened as itself, and described then reports the link's own
        // attributes and tag instead of its target's.
        ULONG options = FILE_SYNCHRONOUS_IO_NONALERT | (follow ? 0 : FILE_OPEN_REPARSE_POINT);
        if (purpose == Purpose::read) options |= FILE_SEQUENTIAL_ONLY;
        const DWORD error = open_relative(directory.get(), name, access_for(purpose), share_everything, FILE_OPEN,
                                          options, handle);
        if (error != 0) return {std::nullopt, error};
        return described(handle, directory.path_of(name));
    }

    DWORD list(const Node& directory, std::vector<ListedName>& names) override {
        HANDLE opened = INVALID_HANDLE_VALUE;
        // The empty name opens the same directory again, because a node opened to enter or look
        // has no right to list. The new handle also has its own place in the listing, so the
        // node's handle is not disturbed.
        DWORD error = open_relative(directory.get(), L"", FILE_LIST_DIRECTORY | SYNCHRONIZE, share_everything,
                                    FILE_OPEN, FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT, opened);
        if (error != 0) return error;
        Handle listing(opened);
        // Kept off the stack for its size, and one for each thread. The entries hold 64-bit
        // fields, hence the alignment. Each call overwrites it, so names are copied out before the
        // next batch is read.
        alignas(8) static thread_local std::array<unsigned char, 64 * 1024> buffer;
        FILE_INFO_BY_HANDLE_CLASS kind = FileFullDirectoryRestartInfo;
        while (::GetFileInformationByHandleEx(listing.get(), kind, buffer.data(), buffer.size())) {
            // The first query starts the listing from the beginning; the later ones must go on
            // from there, or the loop would read the first batch again and again.
            kind = FileFullDirectoryInfo;
            for (std::size_t at = 0;;) {
                const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(buffer.data() + at);
                // The name has no closing NUL, and its length is in bytes: 16 bytes are 8
                // characters.
                const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
                if (name != L"." && name != L"..")
                    if (std::optional<std::string> bytes = dos_bytes(name))
                        names.push_back({std::move(*bytes), entry->FileAttributes});
                if (entry->NextEntryOffset == 0) break;
                // The offset counts from the current entry, not from the start of the buffer, and
                // 0 marks the last entry of the batch.
                at += entry->NextEntryOffset;
            }
        }
        // The loop ends on a failed query, and running out of entries is the normal one. After
        // another error, names still holds what was read before it.
        error = ::GetLastError();
        return error == ERROR_NO_MORE_FILES ? 0 : error;
    }

    std::wstring owner_of(const Node& entry) override {
        const Security security(entry.get());
        return security.descriptor ? text_of(security.owner) : std::wstring();
    }

    bool account_may(const std::wstring& account, const Node& entry, ACCESS_MASK access) override {
        // Built at the first question and kept until the process ends, so the library is loaded at
        // most once.
        static const AccessCheck check;
        const Security security(entry.get());
        return check.may(account, security.descriptor, access);
    }

    std::vector<Node> way_to(const Node& entry) override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = ::GetFinalPathNameByHandleW(entry.get(), path.data(), static_cast<DWORD>(path.size()),
                                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (length == 0) return {};
            // When the buffer is too small, the length returned includes the closing NUL; when it
            // fits, it does not. A path of 300 characters first returns 301, and the second try,
            // with 301, returns 300.
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            path.resize(length);
        }
        std::vector<Node> way;
        for (std::size_t end = root_length(path); end <= path.size();) {
            const std::wstring directory = path.substr(0, end);
            HANDLE handle = ::CreateFileW(directory.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                          share_everything, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            // A directory that cannot be opened keeps its place in the way, with a null handle.
            // Attributes and tag are not asked for here and stay 0.
            Node node{handle == INVALID_HANDLE_VALUE ? nullptr : owned(handle), directory, 0, 0, {}};
            way.push_back(std::move(node));
            const std::size_t next = path.find(L'\\', end);
            if (next == std::wstring::npos) break;
            end = next + 1;
        }
        return way;
    }

    std::wstring running_account() override {
        // Asked once and kept for the whole run, an empty answer after a failure included.
        static const std::wstring account = [] {
            HANDLE token = nullptr;
            if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return std::wstring();
            Handle owned_token(token);
            alignas(8) unsigned char buffer[256];
            DWORD size = 0;
            if (!::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return std::wstring();
            // The SID lies inside the buffer, so it must become text before the lambda returns.
            return text_of(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
        }();
        return account;
    }

    std::string account_name(const std::wstring& account) override {
        PSID sid = nullptr;
        if (!::ConvertStringSidToSidW(account.c_str(), &sid)) return shown(account);
        wchar_t name[256];
        wchar_t domain[256];
        DWORD name_size = 256;
        DWORD domain_size = 256;
        SID_NAME_USE use;
        const bool known = ::LookupAccountSidW(nullptr, sid, name, &name_size, domain, &domain_size, &use);
        ::LocalFree(sid);
        if (!known) return shown(account);
        // On success the sizes no longer count the NUL, so 0 means that the account has no domain
        // and its name stands alone.
        return domain_size > 0 ? shown(domain) + "\\" + shown(name) : shown(name);
    }
};

}  // namespace

FileSystem& system_files() {
    static SystemFiles files;
    return files;
}

}  // namespace zedar::windows
