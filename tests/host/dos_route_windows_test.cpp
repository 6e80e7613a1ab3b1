// The route from a DOS name to a file on Windows: where a name starts, and
// the rule for links, tried on a stand-in for the file system, because Wine
// shows no link of another account (CreateSymbolicLinkW makes nothing, a
// Unix link to a file reads as a plain file, and every file is the running
// user's). Each case is named for what it stands in for.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/dos_route_windows.hpp"
#include "support/error_stops.hpp"

namespace zedar::windows {
namespace {

// Accounts are security identifiers in their string form. The two users differ only in the last
// part; the two accounts after them are well-known identifiers, the same on every Windows machine.
const std::wstring sysop = L"S-1-5-21-100-200-300-1001";  // runs the program
const std::wstring bbs = L"S-1-5-21-100-200-300-1002";    // owns the tree
const std::wstring system_account = L"S-1-5-18";
const std::wstring administrators = L"S-1-5-32-544";

// Bit 0x20000000 marks a name surrogate. It is clear in 0x9000001A and set in the tags of symbolic
// links (0xA000000C) and junctions (0xA0000003).
constexpr DWORD cloud_placeholder = 0x9000001A;  // IO_REPARSE_TAG_CLOUD: no name surrogate

// One entry of the stand-in: a directory, a file, or a reparse point
// (with its tag; a name surrogate leads to target).
struct Entry {
    enum Kind { directory, file, reparse } kind = directory;
    std::wstring owner = sysop;
    // The owner needs no entry here, since account_may grants the owner everything; an account
    // that is not listed may do nothing.
    std::map<std::wstring, ACCESS_MASK> allowed;  // what each other account may do
    DWORD tag = IO_REPARSE_TAG_SYMLINK;
    std::wstring target;  // a link's, as a whole path
    // Windows sets the directory attribute on a link to a directory itself, so attributes_of needs
    // this without looking at the target.
    bool leads_to_directory = false;
};

using Allowed = std::map<std::wstring, ACCESS_MASK>;

// The tag is set to 0 here because Entry's default is the symbolic link's.
Entry directory(std::wstring owner = sysop, Allowed allowed = {}) {
    return {Entry::directory, std::move(owner), std::move(allowed), 0, {}, false};
}
Entry file(std::wstring owner = sysop, Allowed allowed = {}) {
    return {Entry::file, std::move(owner), std::move(allowed), 0, {}, false};
}
// Leaves the allowed map empty: a foreign link's owner is judged by the rights on what the link
// leads to, which the target's entries hold.
Entry reparse_point(std::wstring owner, DWORD tag, std::wstring target = {}, bool to_directory = false) {
    return {Entry::reparse, std::move(owner), {}, tag, std::move(target), to_directory};
}

bool same_ignoring_case(std::wstring_view a, std::wstring_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has, and would run past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return ::towupper(x) == ::towupper(y);
           });
}

// A file system of whole paths ("C:\BBS\DISPLAY"), whose handles are the
// paths of what they opened.
class StandIn final : public FileSystem {
public:
    // Keys carry no trailing backslash, so the root of a drive is "C:". Each directory above an
    // entry needs an entry of its own, or way_to throws from entries.at.
    std::map<std::wstring, Entry> entries;

    Opening open_start(const std::wstring& path) override {
        // Only the first two characters are looked up, so "C:\" finds the entry "C:", while a
        // share's start finds none and gives ERROR_PATH_NOT_FOUND. The node still keeps the path
        // as it was given.
        const std::wstring root = find(path.substr(0, 2));
        if (root.empty()) return {std::nullopt, ERROR_PATH_NOT_FOUND};
        return {node(root, path), 0};
    }

    Opening open(const Node& directory, const std::wstring& name, Purpose, bool follow) override {
        std::wstring path = find(place_of(directory) + L"\\" + name);
        if (path.empty()) return {std::nullopt, ERROR_FILE_NOT_FOUND};
        // Follows surrogates alone; any other reparse point is opened as itself. A target is
        // looked up as one whole path, so a link in the middle of it is not resolved. A ring of
        // links ends at the twelfth hop with ERROR_FILE_NOT_FOUND, and an empty path returns
        // before entries.at could throw on it.
        for (int links = 0; follow && entries.at(path).kind == Entry::reparse && is_surrogate(entries.at(path)); ++links) {
            path = find(entries.at(path).target);
            if (path.empty() || links > 10) return {std::nullopt, ERROR_FILE_NOT_FOUND};
        }
        // The handle holds the place reached after the links, the other path the way it was walked
        // to. That is why a stop can name C:\BBS\DISPLAY\DIRS10.BBS for a file that is in
        // C:\ELSEWHERE\DISPLAY.
        return {node(path, directory.path_of(name)), 0};
    }

    DWORD list(const Node& directory, std::vector<ListedName>& names) override {
        // The backslash at the end keeps C:\BBS from taking the entries of a C:\BBS2. The search
        // for a further one drops deeper levels: listing C: gives ELSEWHERE but not
        // ELSEWHERE\DISPLAY. Names are narrowed character by character, which is right for ASCII
        // alone.
        const std::wstring prefix = place_of(directory) + L"\\";
        for (const auto& [path, entry] : entries)
            if (path.starts_with(prefix) && path.find(L'\\', prefix.size()) == std::wstring::npos)
                names.push_back({std::string(path.begin() + static_cast<std::ptrdiff_t>(prefix.size()), path.end()),
                                 attributes_of(entry)});
        return 0;
    }

    std::wstring owner_of(const Node& entry) override { return entries.at(place_of(entry)).owner; }

    bool account_may(const std::wstring& account, const Node& entry, ACCESS_MASK access) override {
        const Entry& found = entries.at(place_of(entry));
        if (account == found.owner) return true;
        const auto allowed = found.allowed.find(account);
        // Every bit asked for must be granted: with pass alone allowed, a request for pass | add
        // yields pass, which is not equal to the request, and is refused.
        return allowed != found.allowed.end() && (allowed->second & access) == access;
    }

    std::vector<Node> way_to(const Node& entry) override {
        std::vector<Node> way;
        const std::wstring place = place_of(entry);
        // Cuts the real place at each backslash, from the top down, and leaves out the entry
        // itself. C:\ELSEWHERE\DISPLAY\DIRS10.BBS gives C:, C:\ELSEWHERE and C:\ELSEWHERE\DISPLAY.
        // These nodes carry the real path as the walked one too, so a stop about them names the
        // target's side of the link.
        for (std::size_t end = place.find(L'\\'); end != std::wstring::npos; end = place.find(L'\\', end + 1))
            way.push_back(node(place.substr(0, end), place.substr(0, end)));
        return way;
    }

    std::wstring running_account() override { return sysop; }
    std::string account_name(const std::wstring& account) override { return account == bbs ? "BBS" : "someone"; }

    // Where an open entry really is.
    static std::wstring place_of(const Node& node) { return *static_cast<const std::wstring*>(node.handle.get()); }

private:
    // An untagged reparse point counts as a link as well. Directories and files also have tag 0,
    // so the caller must check the kind first.
    static bool is_surrogate(const Entry& entry) { return entry.tag == 0 || IsReparseTagNameSurrogate(entry.tag); }

    static DWORD attributes_of(const Entry& entry) {
        switch (entry.kind) {
        case Entry::directory:
            return FILE_ATTRIBUTE_DIRECTORY;
        case Entry::file:
            return FILE_ATTRIBUTE_ARCHIVE;
        case Entry::reparse:
            break;
        }
        return FILE_ATTRIBUTE_REPARSE_POINT | (entry.leads_to_directory ? FILE_ATTRIBUTE_DIRECTORY : 0);
    }

    // Returns the key as it is stored, not as it was asked for, so that the result can be handed
    // to entries.at. Empty means not found; no entry may therefore have an empty key.
    std::wstring find(const std::wstring& path) const {
        for (const auto& [place, entry] : entries)
            if (same_ignoring_case(place, path)) return place;
        return {};
    }

    Node node(const std::wstring& place, std::wstring walked) const {
        const Entry& entry = entries.at(place);
        // place_of casts the handle back to std::wstring, so the type made here and the one there
        // must change together. The tag is passed on for reparse points alone, whatever the entry
        // holds.
        return Node{std::make_shared<std::wstring>(place), std::move(walked), attributes_of(entry),
                    entry.kind == Entry::reparse ? entry.tag : 0, {}};
    }
};

// FILE_ADD_FILE and FILE_WRITE_DATA are the same bit, 0x0002: on a directory it means adding
// files, on a file writing its data. The two names tell which kind of entry a mask is meant for.
constexpr ACCESS_MASK pass = FILE_TRAVERSE;
constexpr ACCESS_MASK read = FILE_READ_DATA;
constexpr ACCESS_MASK write = FILE_WRITE_DATA;
constexpr ACCESS_MASK add = FILE_ADD_FILE;

// C:\BBS\DISPLAY is a link to C:\ELSEWHERE\DISPLAY, where DIRS10.BBS is;
// what the link's owner may do there is the case's.
struct LinkCase {
    const char* name;
    std::wstring owner;
    DWORD tag;
    // The three masks are rights of the BBS's account, whoever owns the link; they are 0 where the
    // link's owner is trusted without them.
    ACCESS_MASK on_elsewhere;  // the directory on the target's way
    ACCESS_MASK on_display;    // the target directory
    ACCESS_MASK on_menu;       // the file
    Use use;
    std::string stop;  // the stop's reason after "link not followed: C:\BBS\DISPLAY (", or "" when followed
};

StandIn board(const LinkCase& test) {
    StandIn files;
    // The BBS's account may pass the drive's root, so that a refusal on the target's way comes
    // from C:\ELSEWHERE. The sysop owns all of the target's side, so the link's owner gains
    // nothing there by ownership.
    files.entries[L"C:"] = directory(sysop, {{bbs, pass}});
    files.entries[L"C:\\BBS"] = directory(bbs);
    files.entries[L"C:\\ELSEWHERE"] = directory(sysop, {{bbs, test.on_elsewhere}});
    files.entries[L"C:\\ELSEWHERE\\DISPLAY"] = directory(sysop, {{bbs, test.on_display}});
    files.entries[L"C:\\ELSEWHERE\\DISPLAY\\DIRS10.BBS"] = file(sysop, {{bbs, test.on_menu}});
    files.entries[L"C:\\BBS\\DISPLAY"] = reparse_point(test.owner, test.tag, L"C:\\ELSEWHERE\\DISPLAY", true);
    return files;
}

class LinkRule : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRule, FollowsALinkOnlyAsFarAsItsOwnerCouldHaveGone) {
    const LinkCase& test = GetParam();
    StandIn files = board(test);
    const std::string dos_name = "C:\\BBS\\DISPLAY\\DIRS10.BBS";
    if (!test.stop.empty()) {
        // The second of the two names is the one a stop's reason begins with; here it is the DOS
        // name itself.
        EXPECT_STOP(route_to_file(files, dos_name, dos_name, test.use),
                    dos_name + ": link not followed: C:\\BBS\\DISPLAY (" + test.stop + ")");
        return;
    }
    const RoutedFile routed = route_to_file(files, dos_name, dos_name, test.use);
    ASSERT_TRUE(routed.file.has_value());
    EXPECT_EQ(StandIn::place_of(*routed.file), L"C:\\ELSEWHERE\\DISPLAY\\DIRS10.BBS");
    // The directory must be the real one behind the link, not C:\BBS\DISPLAY, since it is the
    // place where a replacement would be made.
    EXPECT_EQ(StandIn::place_of(routed.directory), L"C:\\ELSEWHERE\\DISPLAY");
    EXPECT_EQ(routed.name, "DIRS10.BBS");
}

// The first three cases grant the BBS's account nothing and are still followed, because links of
// the running account, the system and the administrators are not measured against rights. A
// foreign link needs pass on each directory of the way and read on the file; to replace, it needs
// add on the directory and write on the file. Each refused case lacks one of these, such as a menu
// that may be written but not read.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkRule,
    ::testing::Values(
        LinkCase{"OwnJunctionStandsInForAnNtfsJunction", sysop, IO_REPARSE_TAG_MOUNT_POINT, 0, 0, 0, Use::replace, ""},
        LinkCase{"SystemsLinkStandsInForAnNtfsSymbolicLink", system_account, IO_REPARSE_TAG_SYMLINK, 0, 0, 0,
                 Use::replace, ""},
        LinkCase{"AdministratorsLinkStandsInForAnNtfsSymbolicLink", administrators, IO_REPARSE_TAG_SYMLINK, 0, 0, 0,
                 Use::read, ""},
        LinkCase{"ForeignLinkToWhatItsOwnerCouldReadStandsInForAnNtfsSymbolicLink", bbs, IO_REPARSE_TAG_SYMLINK, pass,
                 pass, read, Use::read, ""},
        LinkCase{"ForeignLinkToWhatItsOwnerCouldReplaceStandsInForAnNtfsJunction", bbs, IO_REPARSE_TAG_MOUNT_POINT,
                 pass, pass | add, write, Use::replace, ""},
        LinkCase{"ForeignLinkPastADirectoryItsOwnerCannotPassStandsInForAnNtfsSymbolicLink", bbs,
                 IO_REPARSE_TAG_SYMLINK, 0, pass, read, Use::read, "its owner, BBS, could not pass through C:\\ELSEWHERE"},
        LinkCase{"ForeignLinkToAFileItsOwnerCannotReadStandsInForAnNtfsSymbolicLink", bbs, IO_REPARSE_TAG_SYMLINK, pass,
                 pass, write, Use::read, "its owner, BBS, could not read C:\\BBS\\DISPLAY\\DIRS10.BBS"},
        LinkCase{"ForeignLinkToAMenuItsOwnerCannotWriteStandsInForAnNtfsJunction", bbs, IO_REPARSE_TAG_MOUNT_POINT,
                 pass, pass | add, read, Use::replace, "its owner, BBS, could not write C:\\BBS\\DISPLAY\\DIRS10.BBS"},
        LinkCase{"ForeignLinkToADirectoryItsOwnerCannotAddToStandsInForAnNtfsJunction", bbs,
                 IO_REPARSE_TAG_MOUNT_POINT, pass, pass, write, Use::replace,
                 "its owner, BBS, could not replace files in C:\\ELSEWHERE\\DISPLAY"},
        LinkCase{"ForeignUntaggedLinkStandsInForWinesUnixDirectoryLinkOfAnotherAccount", bbs, 0, 0, 0, 0, Use::read,
                 "its owner, BBS, could not pass through C:\\ELSEWHERE"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new menu past a link of another account is made only where that
// account could have made it.
TEST(LinkRule, ANewFilePastAForeignLinkStandsInForAnNtfsJunction) {
    for (const auto& [on_display, stop] : std::vector<std::pair<ACCESS_MASK, std::string>>{
             {pass | add, ""}, {pass, "its owner, BBS, could not make files in C:\\BBS\\DISPLAY"}}) {
        // The name and the stop stay empty because board does not use them. The menu's mask is 0
        // as DIRS20.BBS does not exist, which leaves the directory's rights to decide.
        StandIn files = board({"", bbs, IO_REPARSE_TAG_MOUNT_POINT, pass, on_display, 0, Use::replace, ""});
        const std::string dos_name = "C:\\BBS\\DISPLAY\\DIRS20.BBS";
        if (stop.empty()) {
            const RoutedFile routed = route_to_file(files, dos_name, dos_name, Use::replace);
            // No file is a normal result here: the caller gets the real directory in which the new
            // one is to be made.
            EXPECT_FALSE(routed.file.has_value());
            EXPECT_EQ(StandIn::place_of(routed.directory), L"C:\\ELSEWHERE\\DISPLAY");
        } else {
            EXPECT_STOP(route_to_file(files, dos_name, dos_name, Use::replace),
                        dos_name + ": link not followed: C:\\BBS\\DISPLAY (" + stop + ")");
        }
    }
}

// The viewer is given host paths, and follows links by the same rule.
TEST(LinkRule, AHostPathStandsInForTheViewersNtfsSymbolicLink) {
    const LinkCase readable{"", bbs, IO_REPARSE_TAG_SYMLINK, pass, pass, read, Use::read, ""};
    StandIn files = board(readable);
    const RoutedFile routed = route_to_host_file(files, L"C:\\BBS\\DISPLAY\\DIRS10.BBS", "DIRS10.BBS");
    ASSERT_TRUE(routed.file.has_value());
    EXPECT_EQ(StandIn::place_of(*routed.file), L"C:\\ELSEWHERE\\DISPLAY\\DIRS10.BBS");

    // Differs from the case before in the file's mask alone, so the stop can come only from the
    // missing right to read.
    const LinkCase unreadable{"", bbs, IO_REPARSE_TAG_SYMLINK, pass, pass, 0, Use::read, ""};
    files = board(unreadable);
    EXPECT_STOP(route_to_host_file(files, L"C:\\BBS\\DISPLAY\\DIRS10.BBS", "DIRS10.BBS"),
                "DIRS10.BBS: link not followed: C:\\BBS\\DISPLAY (its owner, BBS, could not read "
                "C:\\BBS\\DISPLAY\\DIRS10.BBS)");
}

// A reparse point that stands for no other name is the file it is: opened
// as itself, whoever owns it.
TEST(LinkRule, ACloudPlaceholderIsAnOrdinaryFile) {
    StandIn files;
    files.entries[L"C:"] = directory();
    files.entries[L"C:\\BBS"] = directory(bbs);
    // It has no target and belongs to another account, so a route that took it for a link could
    // not reach the file.
    files.entries[L"C:\\BBS\\FAREA.DAT"] = reparse_point(bbs, cloud_placeholder);
    const RoutedFile routed = route_to_file(files, "C:\\BBS\\FAREA.DAT", "FAREA.DAT", Use::read);
    ASSERT_TRUE(routed.file.has_value());
    EXPECT_FALSE(routed.linked);
    EXPECT_FALSE(routed.file->is_link());
    EXPECT_EQ(StandIn::place_of(*routed.file), L"C:\\BBS\\FAREA.DAT");
}

// A menu that is a link is reported so, so that what it leads to is never
// replaced by a file of the run; and one that leads nowhere stops the run.
TEST(LinkRule, AMenuThatIsALinkIsToldApartAndALinkToNothingStops) {
    StandIn files;
    files.entries[L"C:"] = directory();
    files.entries[L"C:\\DISPLAY"] = directory();
    files.entries[L"C:\\OUTSIDE.TXT"] = file();
    files.entries[L"C:\\DISPLAY\\DIRS10.BBS"] = reparse_point(sysop, IO_REPARSE_TAG_SYMLINK, L"C:\\OUTSIDE.TXT");
    // C:\GONE.TXT has no entry, so following the link fails. The link is the sysop's own, which
    // rules out a stop over rights.
    files.entries[L"C:\\DISPLAY\\MSG10.BBS"] = reparse_point(sysop, IO_REPARSE_TAG_SYMLINK, L"C:\\GONE.TXT");
    const Node display = route_to_directory(files, "C:\\DISPLAY", "C:\\DISPLAY");
    // route_in is handed the directory's names, so this list has to agree with the entries above.
    const std::vector<std::string> listing{"DIRS10.BBS", "MSG10.BBS"};
    const RoutedFile menu = route_in(files, display, listing, "DIRS10.BBS", "DIRS10.BBS", Use::replace);
    EXPECT_TRUE(menu.linked);
    EXPECT_STOP(route_in(files, display, listing, "MSG10.BBS", "C:\\DISPLAY\\MSG10.BBS", Use::replace),
                "C:\\DISPLAY\\MSG10.BBS: link not followed: C:\\DISPLAY\\MSG10.BBS (it points to no file that exists)");
}

// Names are found as the directory spells them: a replaced menu keeps
// the case it has.
TEST(NamesOnTheRoute, AFileIsNamedAsItsDirectoryHasIt) {
    StandIn files;
    files.entries[L"C:"] = directory();
    files.entries[L"C:\\DISPLAY"] = directory();
    files.entries[L"C:\\DISPLAY\\dirs10.bbs"] = file();
    files.entries[L"C:\\DISPLAY\\msg10.BBS"] = file();
    const Node display = route_to_directory(files, "c:\\display", "c:\\display");
    const std::vector<std::string> listing{"dirs10.bbs", "msg10.BBS"};
    // DOOR10.BBS is not in the listing and has no stored spelling to take, so it keeps the one it
    // was written with.
    for (const auto& [written, kept] : std::vector<std::pair<std::string, std::string>>{
             {"DIRS10.BBS", "dirs10.bbs"}, {"MSG10.BBS", "msg10.BBS"}, {"DOOR10.BBS", "DOOR10.BBS"}})
        EXPECT_EQ(route_in(files, display, listing, written, written, Use::replace).name, kept) << written;
}

struct StartCase {
    const char* name;
    std::string dos_name;
    // The root in the form in which it is opened. In each case written and rest put together give
    // the DOS name again, so no character of it is lost at the split.
    std::wstring host;
    std::string written;
    std::string rest;
};

class Starts : public ::testing::TestWithParam<StartCase> {};

TEST_P(Starts, NameTheirRootAsWindowsDoes) {
    const StartCase& test = GetParam();
    const Start start = split_start(test.dos_name, test.dos_name);
    EXPECT_EQ(start.host, test.host);
    EXPECT_EQ(start.written, test.written);
    EXPECT_EQ(start.rest, test.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Starts,
    ::testing::Values(StartCase{"DriveRoot", "C:\\BBS\\", L"C:\\", "C:\\", "BBS\\"},
                      StartCase{"DriveRootForwardSlash", "d:/bbs/", L"d:\\", "d:/", "bbs/"},
                      StartCase{"CurrentDrivesRoot", "\\BOARD\\", L"\\", "\\", "BOARD\\"},
                      StartCase{"Share", "\\\\server\\share\\BBS\\", L"\\\\server\\share\\", "\\\\server\\share\\", "BBS\\"},
                      StartCase{"ShareItself", "\\\\server\\share", L"\\\\server\\share\\", "\\\\server\\share", ""},
                      StartCase{"LongDrive", "\\\\?\\C:\\BBS\\", L"\\\\?\\C:\\", "\\\\?\\C:\\", "BBS\\"},
                      StartCase{"LongShare", "\\\\?\\UNC\\server\\share\\BBS", L"\\\\?\\UNC\\server\\share\\",
                                "\\\\?\\UNC\\server\\share\\", "BBS"},
                      StartCase{"CurrentDirectory", "BBS\\DISPLAY", L".", "", "BBS\\DISPLAY"}),
    [](const auto& info) { return std::string(info.param.name); });

// On Windows D:BOARD means a path from the current directory of drive D, not from its root, so it
// names no fixed place. A server without a share has no root to open either, in the short form or
// the long one.
TEST(Starts, ADriveWithoutItsRootOrAShareWithoutItsNameStops) {
    for (const std::string name : {"D:BOARD\\", "D:", "\\\\server", "\\\\?\\UNC\\server"}) {
        const std::string reason = testing::stop_reason([&] { split_start(name, name); });
        EXPECT_TRUE(reason.starts_with(name + ": ")) << reason;
    }
    // The reason for a drive without its root must also mention the Task Scheduler; the loop
    // checks just that each reason begins with the name.
    EXPECT_NE(testing::stop_reason([] { split_start("D:BOARD\\", "D:BOARD\\"); }).find("Task Scheduler"),
              std::string::npos);
}

}  // namespace
}  // namespace zedar::windows
