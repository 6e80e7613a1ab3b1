#include "host/dos_route_windows.hpp"

#include <algorithm>
#include <array>

#include "base/error_stop.hpp"
#include "host/dos_names.hpp"
#include "host/windows_files.hpp"

namespace zedar::windows {
namespace {

// As many links as the system itself follows on one path.
constexpr int most_links = 63;

// The accounts a link of which is as root's: Administrators, SYSTEM and
// TrustedInstaller, which could reach anything anyway.
constexpr std::array<std::wstring_view, 3> root_accounts{
    L"S-1-5-32-544", L"S-1-5-18", L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"};

bool counts_as_root(const std::wstring& account) {
    return std::find(root_accounts.begin(), root_accounts.end(), account) != root_accounts.end();
}

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

// One walk to one file: what its stops name, and the links met so far.
struct Walk {
    FileSystem& files;
    std::string_view stop_name;
    Use use = Use::read;
    int links = 0;

    [[noreturn]] void system_stop(DWORD error) const { error_stop(stop_name, system_message(error)); }
};

[[noreturn]] void link_not_followed(const Walk& walk, const std::wstring& link, const std::string& why) {
    error_stop(walk.stop_name, "link not followed: " + shown(link) + " (" + why + ")");
}

[[noreturn]] void link_not_followed(const Walk& walk, const ForeignLink& link, const std::string& why) {
    link_not_followed(walk, link.link, "its owner, " + walk.files.account_name(link.owner) + ", " + why);
}

// The end of a name past its start, for the number of characters.
std::size_t next_separator(std::wstring_view name, std::size_t from) {
    while (from < name.size() && !is_separator(name[from])) ++from;
    return from;
}

// Where a walk starts and how many characters of the name that took.
struct StartPlace {
    std::wstring host;
    std::size_t length = 0;
};

// \\server\share\ or \\?\C:\ or \\?\UNC\server\share\: the share or the
// volume named, with a separator after it.
StartPlace network_start(std::wstring_view name, std::string_view stop_name) {
    std::size_t at = 2;
    std::wstring host = L"\\\\";
    int parts = 2;  // server and share
    if (name.size() >= 4 && (name[2] == L'?' || name[2] == L'.') && is_separator(name[3])) {
        host += name[2];
        host += L'\\';
        at = 4;
        const std::wstring_view unc = name.substr(4, 4);
        parts = (unc.size() == 4 && (unc[0] | 0x20) == L'u' && (unc[1] | 0x20) == L'n' && (unc[2] | 0x20) == L'c' &&
                 is_separator(unc[3]))
                    ? 3
                    : 1;
    }
    for (int part = 0; part < parts; ++part) {
        const std::size_t end = next_separator(name, at);
        if (end == at) error_stop(stop_name, "the network share or volume is not named whole");
        host.append(name.substr(at, end - at)).append(L"\\");
        at = std::min(end + 1, name.size());
    }
    return {std::move(host), at};
}

StartPlace start_place(std::wstring_view name, std::string_view stop_name) {
    if (name.size() >= 2 && is_separator(name[0]) && is_separator(name[1])) return network_start(name, stop_name);
    if (!name.empty() && is_separator(name[0])) return {L"\\", 1};
    const bool drive = name.size() >= 2 && name[1] == L':' && (name[0] | 0x20) >= L'a' && (name[0] | 0x20) <= L'z';
    if (!drive) return {L".", 0};
    if (name.size() < 3 || !is_separator(name[2]))
        error_stop(stop_name, "a drive without a backslash after it (" + std::string(1, static_cast<char>(name[0])) +
                                  ":) means the folder that cmd last used on that drive, which a run from Task "
                                  "Scheduler does not have: write the whole way from the drive's root");
    return {std::wstring(name.substr(0, 2)) + L"\\", 3};
}

Node opened_start(const std::wstring& host, const Walk& walk) {
    Opening start = walk.files.open_start(host);
    if (!start.node) walk.system_stop(start.error);
    return std::move(*start.node);
}

// An open of a name, tried again while another program holds it.
Opening open_waiting(const Walk& walk, const Node& directory, const std::wstring& name, Purpose purpose, bool follow) {
    Opening opening;
    while_held([&] {
        opening = walk.files.open(directory, name, purpose, follow);
        return opening.node ? DWORD{0} : opening.error;
    });
    return opening;
}

// The entry itself when it is no link; otherwise what the link leads to,
// when the rule lets it be followed. Past a link of another account,
// what is reached is checked for its owner too (check_reach).
Node settle(const Node& directory, const std::wstring& name, Node entry, Purpose purpose, Walk& walk) {
    entry.through = directory.through;
    if (!entry.is_link()) return entry;
    if (++walk.links > most_links) link_not_followed(walk, entry.path, "too many levels of links");
    const std::wstring owner = walk.files.owner_of(entry);
    Opening target = open_waiting(walk, directory, name, purpose, true);
    if (!target.node) {
        if (means_missing(target.error)) link_not_followed(walk, entry.path, "it points to no file that exists");
        walk.system_stop(target.error);
    }
    Node reached = std::move(*target.node);
    reached.path = entry.path;
    reached.through = directory.through;
    if (owner != walk.files.running_account() && !counts_as_root(owner)) reached.through.push_back({owner, entry.path});
    return reached;
}

// The entry a component names and its name as found, or nothing: by its
// name as written; else, for a DOS name (dos_component, with the DOS name
// of its directory), the first name in other letter case in the listing.
struct Found {
    std::string name;
    std::optional<Node> node;
    bool linked = false;
};
Found find_entry(const Node& directory, const std::wstring& component, std::string_view dos_component,
                 const std::vector<std::string>* listing, std::string_view dos_directory, Purpose purpose,
                 Walk& walk) {
    Found found{dos_component.empty() ? shown(component) : std::string(dos_component), std::nullopt};
    if (listing) found.name = entry_for(*listing, dos_component);
    std::wstring name = listing ? wide(found.name) : component;
    Opening exact = open_waiting(walk, directory, name, purpose, false);
    if (!exact.node && !means_missing(exact.error)) walk.system_stop(exact.error);
    if (!exact.node && !dos_component.empty() && !listing) {
        const std::vector<std::string> listed = directory_listing(walk.files, directory, dos_directory);
        const std::string_view other = entry_for(listed, dos_component);
        if (other != dos_component) {
            found.name = other;
            name = wide(found.name);
            exact = open_waiting(walk, directory, name, purpose, false);
            if (!exact.node && !means_missing(exact.error)) walk.system_stop(exact.error);
        }
    }
    found.linked = exact.node && exact.node->is_link();
    if (exact.node) found.node = settle(directory, name, std::move(*exact.node), purpose, walk);
    return found;
}

// The components of a name from where its start ends: as wide names for
// the system, and (for a DOS name) in the BBS's bytes with the DOS name
// as written up to each.
struct Components {
    std::vector<std::wstring> names;
    std::vector<std::string> dos;
    std::vector<std::string> written_through;
};

Components dos_components(std::string_view dos_name, std::size_t start) {
    Components components;
    const DosNameParts parts = split_dos_name(dos_name.substr(start));
    const std::string written(dos_name.substr(0, start));
    for (std::size_t i = 0; i < parts.components.size(); ++i) {
        components.names.push_back(wide(parts.components[i]));
        components.dos.emplace_back(parts.components[i]);
        components.written_through.push_back(written + std::string(parts.written_through[i]));
    }
    return components;
}

// The directories walked down so far, the last the current one; ".."
// goes back up, above the start by the start's own parent.
struct Way {
    std::wstring start_host;
    std::vector<Node> directories;
};

void go_up(Way& way, Walk& walk) {
    if (way.directories.size() > 1) {
        way.directories.pop_back();
        return;
    }
    way.start_host += way.start_host.empty() || is_separator(way.start_host.back()) ? L"..\\" : L"\\..\\";
    way.directories = {opened_start(way.start_host, walk)};
}

// Enters the first count components; the number entered (fewer when a
// directory is not there).
std::size_t enter_directories(Way& way, const Components& components, std::size_t count, const std::string& written,
                              bool dos, Walk& walk) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::wstring& name = components.names[i];
        if (name == L".") continue;
        if (name == L"..") {
            go_up(way, walk);
            continue;
        }
        const std::string dos_directory = i == 0 ? written : components.written_through[i - 1];
        Found found = find_entry(way.directories.back(), name, dos ? components.dos[i] : std::string_view(), nullptr,
                                 dos_directory, Purpose::enter, walk);
        if (!found.node) return i;
        // A file where a directory of the name should be: the stop names
        // the file the run was after, in the words the system has for it.
        if (!found.node->is_directory()) walk.system_stop(ERROR_DIRECTORY);
        way.directories.push_back(std::move(*found.node));
    }
    return count;
}

[[noreturn]] void missing_directory(const Components& components, std::size_t missing, const Walk& walk) {
    error_stop(walk.stop_name,
               "the directory " + dos_directory_prefix(components.written_through[missing]) + " does not exist");
}

// Stops unless the owner of every foreign link on the file's way could
// have reached it and used it as the run will (a file that is not there:
// made it in its directory).
void check_reach(const RoutedFile& routed, Purpose purpose, const Walk& walk) {
    const Node& subject = routed.file ? *routed.file : routed.directory;
    if (subject.through.empty()) return;
    std::vector<Node> way = walk.files.way_to(subject);
    if (!routed.file) way.push_back(routed.directory);
    for (const ForeignLink& link : subject.through) {
        const auto require = [&](const Node& entry, ACCESS_MASK access, const char* could_not) {
            if (!walk.files.account_may(link.owner, entry, access))
                link_not_followed(walk, link, std::string(could_not) + " " + shown(entry.path));
        };
        for (const Node& directory : way) require(directory, FILE_TRAVERSE, "could not pass through");
        if (!routed.file) {
            require(routed.directory, FILE_ADD_FILE, "could not make files in");
        } else if (purpose == Purpose::enter || routed.file->is_directory()) {
            require(*routed.file, FILE_TRAVERSE, "could not enter");
        } else if (walk.use == Use::read) {
            require(*routed.file, FILE_READ_DATA, "could not read");
        } else {
            require(*routed.file, FILE_WRITE_DATA, "could not write");
            if (!way.empty()) require(way.back(), FILE_ADD_FILE, "could not replace files in");
        }
    }
}

// The file found in its directory, once its reach is checked.
RoutedFile reached(const Node& directory, Found found, Purpose purpose, const Walk& walk) {
    RoutedFile routed{directory, std::move(found.name), std::move(found.node), found.linked};
    check_reach(routed, purpose, walk);
    return routed;
}

RoutedFile settle_last(Way& way, const Components& components, const std::string& written, bool dos,
                       Purpose purpose, Walk& walk) {
    const std::size_t last = components.names.size() - 1;
    const std::string dos_directory = last == 0 ? written : components.written_through[last - 1];
    const Node& directory = way.directories.back();
    Found found = find_entry(directory, components.names[last], dos ? components.dos[last] : std::string_view(),
                             nullptr, dos_directory, purpose, walk);
    return reached(directory, std::move(found), purpose, walk);
}

RoutedFile walk_to_file(Way way, Components components, const std::string& written, bool dos, Purpose purpose,
                        Walk& walk) {
    if (components.names.empty()) {
        components.names.push_back(L".");
        components.dos.emplace_back(".");
        components.written_through.push_back(written);
    }
    const std::size_t directories = components.names.size() - 1;
    const std::size_t entered = enter_directories(way, components, directories, written, dos, walk);
    if (entered < directories) missing_directory(components, entered, walk);
    if (components.names.back() == L"." || components.names.back() == L"..") {
        if (components.names.back() == L"..") go_up(way, walk);
        RoutedFile itself{way.directories.back(), ".", way.directories.back(), false};
        return itself;
    }
    return settle_last(way, components, written, dos, purpose, walk);
}

Purpose purpose_for(Use use) { return use == Use::read ? Purpose::read : Purpose::look; }

Way start_way(const std::wstring& host, const Walk& walk) { return {host, {opened_start(host, walk)}}; }

}  // namespace

bool Node::is_link() const noexcept {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && (reparse_tag == 0 || IsReparseTagNameSurrogate(reparse_tag));
}

std::wstring Node::path_of(std::wstring_view name) const {
    std::wstring joined = path;
    if (!joined.empty() && !is_separator(joined.back())) joined += L'\\';
    return joined.append(name);
}

Start split_start(std::string_view dos_name, std::string_view stop_name) {
    // Code page 437 has one character per byte: places in the wide name
    // are places in the DOS name.
    StartPlace place = start_place(wide(dos_name), stop_name);
    return {std::move(place.host), std::string(dos_name.substr(0, place.length)), dos_name.substr(place.length)};
}

RoutedFile route_to_file(FileSystem& files, std::string_view dos_name, std::string_view stop_name, Use use) {
    Walk walk{files, stop_name, use};
    const Start start = split_start(dos_name, stop_name);
    return walk_to_file(start_way(start.host, walk), dos_components(dos_name, start.written.size()), start.written,
                        true, purpose_for(use), walk);
}

Node route_to_directory(FileSystem& files, std::string_view dos_name, std::string_view stop_name) {
    Walk walk{files, stop_name};
    const Start start = split_start(dos_name, stop_name);
    const Components components = dos_components(dos_name, start.written.size());
    Way way = start_way(start.host, walk);
    const std::size_t entered = enter_directories(way, components, components.names.size(), start.written, true, walk);
    if (entered < components.names.size()) missing_directory(components, entered, walk);
    RoutedFile routed{way.directories.front(), {}, way.directories.back(), false};
    check_reach(routed, Purpose::enter, walk);
    return std::move(way.directories.back());
}

RoutedFile route_in(FileSystem& files, const Node& directory, const std::vector<std::string>& listing,
                    std::string_view name, std::string_view stop_name, Use use) {
    Walk walk{files, stop_name, use};
    const Purpose purpose = purpose_for(use);
    return reached(directory, find_entry(directory, wide(name), name, &listing, {}, purpose, walk), purpose, walk);
}

RoutedFile route_to_host_file(FileSystem& files, const std::wstring& host_path, std::string_view stop_name) {
    Walk walk{files, stop_name};
    const StartPlace start = start_place(host_path, stop_name);
    Components components;
    for (std::size_t at = start.length; at < host_path.size();) {
        const std::size_t end = next_separator(host_path, at);
        if (end > at) {
            components.names.push_back(host_path.substr(at, end - at));
            components.dos.emplace_back();
            components.written_through.emplace_back(stop_name);
        }
        at = end + 1;
    }
    return walk_to_file(start_way(start.host, walk), std::move(components), std::string(stop_name), false,
                        Purpose::read, walk);
}

std::vector<ListedName> directory_names(FileSystem& files, const Node& directory, std::string_view dos_directory) {
    std::vector<ListedName> names;
    if (const DWORD error = files.list(directory, names); error != 0)
        error_stop(dos_directory_name(dos_directory), "cannot list the directory: " + system_message(error));
    std::sort(names.begin(), names.end(), [](const ListedName& a, const ListedName& b) { return a.name < b.name; });
    return names;
}

std::vector<std::string> directory_listing(FileSystem& files, const Node& directory, std::string_view dos_directory) {
    std::vector<std::string> listing;
    for (ListedName& entry : directory_names(files, directory, dos_directory)) listing.push_back(std::move(entry.name));
    return listing;
}

}  // namespace zedar::windows
