/*
 * Finds the board's paths with the rights of the account the unit will run as, so that a directory
 * closed to that account shows up here. The account is looked up first; a child then takes on its
 * ids, enters the directory, checks the paths and answers with one tagged string. The parent
 * splits it, raises a reported failure as an error stop and puts each path into the form a unit
 * file takes. Changing ids affects the whole process for good, hence the child.
 */
#include "units/board_as_account.hpp"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "base/error_stop.hpp"
#include "units/child_with_deadline.hpp"
#include "units/private_tmp.hpp"

namespace zedar {
namespace {

constexpr std::chrono::seconds time_to_read_the_board{10};

struct Account {
    uid_t uid;
    gid_t gid;
    std::string name;
};

bool is_number(const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; }

Account find_account(const InstanceConfig& instance) {
    const passwd* user = is_number(instance.user) ? getpwuid(static_cast<uid_t>(std::stoul(instance.user)))
                                                  : getpwnam(instance.user.c_str());
    if (!user) error_stop(instance.file, "user=" + instance.user + ": no such account on this system");
    // Copied at once, because the entry lies in storage that a later account lookup may overwrite.
    // Its group holds unless the instance names another.
    Account account{user->pw_uid, user->pw_gid, user->pw_name};
    if (!instance.group.empty()) {
        const group* named = is_number(instance.group) ? getgrgid(static_cast<gid_t>(std::stoul(instance.group)))
                                                       : getgrnam(instance.group.c_str());
        if (!named) error_stop(instance.file, "group=" + instance.group + ": no such group on this system");
        account.gid = named->gr_gid;
    }
    // A second name for root is still root.
    if (account.uid == 0 || account.gid == 0)
        error_stop(instance.file, "user=" + instance.user + ": is root by number; the unit never runs as root");
    return account;
}

void become(const InstanceConfig& instance, const Account& account) {
    if (geteuid() == account.uid) return;
    // The user id goes last: once root's rights are given up, neither the supplementary groups nor
    // the group id could be set. The first call that fails ends the chain, so errno is its own.
    if (initgroups(account.name.c_str(), account.gid) != 0 || setgid(account.gid) != 0 ||
        setuid(account.uid) != 0)
        error_stop(instance.file, "user=" + instance.user + ": can't become this account: " + std::strerror(errno));
}

// Resolved as the account, whose links they are.
void refuse_private_tmp(const std::string& path) {
    const std::string real = resolved_path(path);
    const std::string_view folder = private_tmp_folder(real);
    if (folder.empty()) return;
    error_stop(path, "lies in " + std::string(folder) + (real == path ? "" : " (as " + real + ")") +
                         ", which the unit's sandbox gives every run empty: keep the board elsewhere, "
                         "under /srv for one");
}

// Every run lists the board's directory (for ZEDAR.CFG and ZEDAR.CLR in any
// letter case) and DISPLAY (for its menus' names): one the account may
// enter but not list would fail them all. A DISPLAY that is not there is
// the run's to report, naming it the DOS way.
void refuse_unlistable(const std::string& path, const Account& account) {
    // Entering needs only search permission, listing needs read permission: another user's
    // directory of mode 0711 lets chdir through and fails here with EACCES.
    DIR* listing = opendir(path.c_str());
    if (listing) {
        closedir(listing);
        return;
    }
    if (errno == ENOENT) return;
    error_stop(path, "can't list it as " + account.name + ": " + std::strerror(errno) + " (every run lists it)");
}

// What the child says: "B" and the paths, or "E" and the reason, each field
// ending in a NUL (a host name may hold any other byte).
std::string board_report(const InstanceConfig& instance, const Account& account) {
    try {
        become(instance, account);
        // Comes after become, so that entering is tried with the account's rights and not those of
        // the caller.
        if (chdir(instance.directory.c_str()) != 0)
            error_stop(instance.directory, "can't enter it as " + account.name + ": " + std::strerror(errno));
        BoardPaths paths;
        try {
            paths = find_board_paths(instance.directory, read_switches(instance.switches).doors);
        } catch (const ErrorStop& stop) {
            // Raised again under the instance's directory, with the first stop's whole reason, its
            // own file included if it gives one, kept as the cause.
            error_stop(instance.directory, stop.reason());
        }
        std::vector<std::string> used{instance.directory, paths.display, paths.mwork};
        used.insert(used.end(), paths.lists.begin(), paths.lists.end());
        for (const auto& path : used) refuse_private_tmp(path);
        refuse_unlistable(instance.directory, account);
        refuse_unlistable(paths.display, account);
        std::string report = "B";
        for (const auto* path : {&paths.display, &paths.mwork}) report += *path + '\0';
        for (const auto& list : paths.lists) report += list + '\0';
        return report;
    } catch (const ErrorStop& stop) {
        return "E" + stop.reason() + '\0';
    } catch (...) {
        return "E" + instance.directory + ": the board could not be read" + '\0';
    }
}

// Splits a report after its one-byte tag: "B", then "/d" NUL "/m" NUL gives "/d" and "/m". An
// empty field keeps its place, so the positions hold; a last field without its NUL was cut short
// and is dropped.
std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> found;
    std::size_t at = 1;
    while (at < text.size()) {
        const auto end = text.find('\0', at);
        if (end == std::string::npos) break;
        found.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return found;
}

std::string checked(const std::string& path, const char* what) {
    std::string normal = unit_path(path);
    if (normal.empty()) error_stop(path, std::string(what) + " is at a path a unit file can't name plainly");
    return normal;
}

}  // namespace

BoardPaths find_board_paths_as_account(const InstanceConfig& instance) {
    const Account account = find_account(instance);
    const std::string report = naming_file(instance.directory, [&] {
        return run_in_child([&] { return board_report(instance, account); }, "reading the board as " + account.name,
                            time_to_read_the_board);
    });
    const std::vector<std::string> parts = fields(report);
    if (!parts.empty() && report.front() == 'E') error_stop({}, parts.front());
    // Fields go by position as board_report wrote them, DISPLAY, MWORK, then the lists, so four is
    // the least that holds two lists. An empty report gives no parts and stops here before its
    // front is looked at.
    if (parts.size() < 4 || report.front() != 'B') error_stop(instance.directory, "the board could not be read");
    BoardPaths paths{checked(parts[0], "DISPLAY"), checked(parts[1], "MWORK"), {}};
    for (std::size_t i = 2; i < parts.size(); ++i) paths.lists.push_back(checked(parts[i], "a list"));
    return paths;
}

}  // namespace zedar
