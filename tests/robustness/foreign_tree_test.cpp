// A run over a BBS tree that another account owns: the BBS's own account,
// which a caller who breaks a door gets. Whatever that account plants in the
// tree (links to the sysop's files, links to files that don't exist yet, a
// FIFO or a device where a menu goes, a write-protected menu), the run
// touches nothing outside the tree, reads nothing of the sysop's through
// the account's links, and says why it stopped. Links the sysop made, and
// links of the account to its own files where it could reach them itself,
// work as before.
//
// Every case runs twice: with root as the sysop (the scheduler's run) and
// with an unprivileged sysop. The tree is the second account's; the sysop's
// files beside it are the sysop's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/accounts.hpp"
#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;
using testing::Account;
using testing::BbsTree;

constexpr const char* error_message = "Error! Exiting program!";
const std::string secret = "the sysop's private words, never to be seen in a menu";

// The sysop running the program, and the account that owns the tree.
struct Sysop {
    const char* name;
    Account sysop;
    Account bbs;
};
const Sysop root_sysop{"Root", testing::root, testing::nobody};
const Sysop user_sysop{"User", testing::nobody, testing::second_account};

// Everything about an entry that a run could change.
struct EntryState {
    std::string kind;
    unsigned mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    std::string content;  // a file's bytes or a link's target
    bool operator==(const EntryState&) const = default;
};

// The entry (a link itself, not its target) given to the account; a tree
// whose owners are not as the case says would test nothing.
void give(const fs::path& entry, Account owner) {
    if (::lchown(entry.c_str(), owner.uid, owner.gid) != 0)
        throw std::runtime_error("cannot give " + entry.string() + " to its account");
}

std::map<std::string, EntryState> snapshot(const fs::path& directory) {
    std::map<std::string, EntryState> entries;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        struct stat status;
        if (::lstat(entry.path().c_str(), &status) != 0) continue;
        EntryState state{"other", status.st_mode & 07777u, status.st_uid, status.st_gid, {}};
        if (S_ISLNK(status.st_mode)) {
            state.kind = "link";
            state.content = fs::read_symlink(entry.path()).string();
        } else if (S_ISREG(status.st_mode)) {
            state.kind = "file";
            std::ifstream in(entry.path(), std::ios::binary);
            state.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else if (S_ISDIR(status.st_mode)) {
            state.kind = "directory";
        }
        entries[fs::relative(entry.path(), directory).string()] = state;
    }
    return entries;
}

std::string status_text(const fs::path& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) return "missing";
    return std::to_string(status.st_uid) + ":" + std::to_string(status.st_gid) + " " +
           std::to_string(status.st_mode & 07777u);
}

// The root of the test holds bbs/, the tree, and sysop/, the sysop's files.
class ForeignTree {
public:
    explicit ForeignTree(const Sysop& who) : who_(who) {
        ::chmod(tree.root().c_str(), 0755);
        const std::string base = tree.root().string() + "/bbs\\";
        // The sysop's configuration, outside the tree: a root run reads no
        // configuration that the tree's account could change.
        tree.write("conf/ZEDAR.CFG", "\"" + base + "\",\"Sky BBS\"\r\n10\r\n");
        std::string areas;
        for (int i = 1; i <= 4; ++i) areas += testing::FileAreaRecord{}.name("Area " + std::to_string(i)).bytes();
        tree.write("bbs/MWORK/FAREA.DAT", areas);
        tree.write("bbs/MWORK/MCONF.DAT", testing::ConferenceRecord{}.name("Chat").bytes());
        tree.write("bbs/NWORK/DOORS.MNU", "Doors\r\n1,Trivia,TRIVIA.BAT,0\r\n");
        tree.make_directory("bbs/DISPLAY");
        tree.make_directory("bbs/shared/display");
        for (const std::string& menu : menus) tree.write("bbs/DISPLAY/" + menu, old_menu(menu));
        tree.write("bbs/shared/MSG10.BBS", old_menu("MSG10.BBS"));

        tree.write("sysop/private", secret);
        tree.make_directory("sysop/menus");
        tree.make_directory("sysop/mwork");
        tree.write("sysop/menus/DIRS10.BBS", old_menu("DIRS10.BBS"));
        tree.write("sysop/mwork/FAREA.DAT", areas);
        tree.write("sysop/farea.dat", testing::FileAreaRecord{}.name("Sysop's area").bytes());

        give_all("bbs", who.bbs, 0777, 0666);
        give_all("sysop", who.sysop, 0755, 0600);
        ::chmod(path("sysop/menus").c_str(), 0777);
        give_all("conf", who.sysop, 0755, 0644);
    }

    std::string path(std::string_view name) const { return tree.path(name).string(); }

    // A symbolic link made by an account.
    void link(std::string_view name, const std::string& target, Account owner) const {
        fs::remove_all(tree.path(name));
        fs::create_symlink(target, tree.path(name));
        give(tree.path(name), owner);
    }

    testing::ProgramRun run(const std::vector<std::string>& switches = {"/D"}, std::string_view where = "conf") const {
        return testing::run_as(tree, who_.sysop, switches, where);
    }

    std::string old_menu(const std::string& menu) const { return "@CLS@\r\nthe old " + menu + "\r\n@X0F\r\n"; }

    // A file of the tree's account in the sysop's directory sysop/vault,
    // which only the sysop may enter.
    void vault_file(std::string_view name, const std::string& bytes, const Sysop& who) const {
        const std::string file = "sysop/vault/" + std::string(name);
        tree.write(file, bytes);
        give(tree.path("sysop/vault"), who.sysop);
        ::chmod(path("sysop/vault").c_str(), 0700);
        give(tree.path(file), who.bbs);
        ::chmod(path(file).c_str(), 0666);
    }

    BbsTree tree;
    const std::vector<std::string> menus = {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS"};

private:
    void give_all(std::string_view top, Account owner, unsigned directory_mode, unsigned file_mode) const {
        for (const auto& entry : fs::recursive_directory_iterator(tree.path(top))) {
            give(entry.path(), owner);
            ::chmod(entry.path().c_str(), entry.is_directory() ? directory_mode : file_mode);
        }
        give(tree.path(top), owner);
        ::chmod(tree.path(top).c_str(), directory_mode);
    }

    Sysop who_;
};

// What the case plants, given the tree and the two accounts.
struct Planting {
    const char* name;
    std::function<void(const ForeignTree&, const Sysop&)> plant;
    // The DOS file the stop names, and a piece of its cause.
    const char* file;
    const char* cause;
};

std::string outside(const ForeignTree& tree, std::string_view name) { return tree.path("sysop/" + std::string(name)); }

const std::vector<Planting> attacks = {
    {"MenuLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY/DIRS10.BBS", outside(t, "private"), s.bbs); },
     "DISPLAY\\DIRS10.BBS", "symbolic link not followed"},
    {"MenuLinkToAFileThatDoesNotExist",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY/MSG10.BBS", outside(t, "new"), s.bbs); },
     "DISPLAY\\MSG10.BBS", "symbolic link not followed"},
    {"MenuLinkIntoTheSysopsDirectory",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY/DIRS10.BBS", outside(t, "menus/DIRS10.BBS"), s.bbs); },
     "DISPLAY\\DIRS10.BBS", "symbolic link not followed"},
    {"MenuLinkThroughTheSysopsOwnLink",
     [](const ForeignTree& t, const Sysop& s) {
         t.link("sysop/link", outside(t, "private"), s.sysop);
         t.link("bbs/DISPLAY/DIRS10.BBS", outside(t, "link"), s.bbs);
     },
     "DISPLAY\\DIRS10.BBS", "symbolic link not followed"},
    {"DisplayLinkToTheSysopsDirectory",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY", outside(t, "menus"), s.bbs); }, "DIRS10.BBS",
     "symbolic link not followed"},
    {"FileAreasLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/MWORK/FAREA.DAT", outside(t, "private"), s.bbs); },
     "MWORK\\FAREA.DAT", "symbolic link not followed"},
    {"ConferencesLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/MWORK/MCONF.DAT", outside(t, "private"), s.bbs); },
     "MWORK\\MCONF.DAT", "symbolic link not followed"},
    {"MissingConferencesLinkToANewFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/MWORK/MCONF.DAT", outside(t, "MCONF.DAT"), s.bbs); },
     "MWORK\\MCONF.DAT", "symbolic link not followed"},
    {"DoorListLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/NWORK/DOORS.MNU", outside(t, "private"), s.bbs); },
     "NWORK\\DOORS.MNU", "symbolic link not followed"},
    {"WorkDirectoryLinkToTheSysopsDirectory",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/MWORK", outside(t, "mwork"), s.bbs); },
     "MWORK\\FAREA.DAT", "symbolic link not followed"},
    {"ColourFileLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("conf/ZEDAR.CLR", outside(t, "private"), s.bbs); },
     "ZEDAR.CLR", "symbolic link not followed"},
    {"ConfigurationLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("conf/ZEDAR.CFG", outside(t, "private"), s.bbs); },
     "ZEDAR.CFG", "symbolic link not followed"},
    // The account's own file, but where the account cannot go: a link is
    // followed only as far as its owner could have gone itself.
    {"FileAreasLinkToItsOwnFileWhereItCannotGo",
     [](const ForeignTree& t, const Sysop& s) {
         t.vault_file("FAREA.DAT", testing::FileAreaRecord{}.name("Vault").bytes(), s);
         t.link("bbs/MWORK/FAREA.DAT", outside(t, "vault/FAREA.DAT"), s.bbs);
     },
     "MWORK\\FAREA.DAT", "symbolic link not followed"},
    {"MenuLinkToItsOwnFileWhereItCannotGo",
     [](const ForeignTree& t, const Sysop& s) {
         t.vault_file("DIRS10.BBS", "the account's menu in the vault", s);
         t.link("bbs/DISPLAY/DIRS10.BBS", outside(t, "vault/DIRS10.BBS"), s.bbs);
     },
     "DISPLAY\\DIRS10.BBS", "symbolic link not followed"},
    // A directory the account may enter but not write: its menus could not
    // have been replaced by it.
    {"DisplayLinkToADirectoryItCannotWrite",
     [](const ForeignTree& t, const Sysop& s) {
         t.tree.write("sysop/shown/DIRS10.BBS", "the account's menu");
         give(t.tree.path("sysop/shown"), s.sysop);
         ::chmod(t.path("sysop/shown").c_str(), 0755);
         give(t.tree.path("sysop/shown/DIRS10.BBS"), s.bbs);
         ::chmod(t.path("sysop/shown/DIRS10.BBS").c_str(), 0666);
         t.link("bbs/DISPLAY", outside(t, "shown"), s.bbs);
     },
     "DISPLAY\\DIRS10.BBS", "symbolic link not followed"},
};

class LinkPlanted : public ::testing::TestWithParam<std::tuple<Sysop, Planting>> {};

TEST_P(LinkPlanted, StopsThereAndTouchesNothingOutsideTheTree) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    const auto& [who, attack] = GetParam();
    if (!testing::can_start_program_as(who.sysop)) GTEST_SKIP() << testing::program_out_of_reach;
    ForeignTree tree(who);
    attack.plant(tree, who);
    const auto sysops_files = snapshot(tree.tree.path("sysop"));

    testing::ProgramRun run = tree.run();

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    EXPECT_NE(run.errors.find(std::string(attack.file) + ": " + attack.cause), std::string::npos) << run.errors;
    EXPECT_EQ(snapshot(tree.tree.path("sysop")), sysops_files) << "the sysop's files changed or gained a file";
    for (const auto& [name, state] : snapshot(tree.tree.path("bbs")))
        EXPECT_EQ(state.content.find(secret), std::string::npos) << name << " holds the sysop's words";
}

// A sysop's own links, and the tree's account's links to its own files,
// are followed as they always were.
struct OwnLink {
    const char* name;
    std::function<void(const ForeignTree&, const Sysop&)> plant;
    const char* written;  // where the new DIRS10.BBS or MSG10.BBS is found
    const char* link;     // the link that stays a link
};

const std::vector<OwnLink> own_links = {
    {"SysopsMenuLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY/DIRS10.BBS", outside(t, "menus/DIRS10.BBS"), s.sysop); },
     "sysop/menus/DIRS10.BBS", "bbs/DISPLAY/DIRS10.BBS"},
    {"AccountsMenuLinkToItsOwnFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY/MSG10.BBS", "../shared/MSG10.BBS", s.bbs); },
     "bbs/shared/MSG10.BBS", "bbs/DISPLAY/MSG10.BBS"},
    {"AccountsDisplayLinkToItsOwnDirectory",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/DISPLAY", "shared/display", s.bbs); },
     "bbs/shared/display/DIRS10.BBS", "bbs/DISPLAY"},
    // Only root makes links in the system's own directories (/srv/bbs ->
    // /home/bbs, say); an unprivileged run follows them to the tree.
    {"RootsDisplayLinkToTheAccountsDirectory",
     [](const ForeignTree& t, const Sysop&) { t.link("bbs/DISPLAY", "shared/display", testing::root); },
     "bbs/shared/display/DIRS10.BBS", "bbs/DISPLAY"},
    {"RootsFileAreasLinkToTheAccountsFile",
     [](const ForeignTree& t, const Sysop&) {
         fs::rename(t.tree.path("bbs/MWORK/FAREA.DAT"), t.tree.path("bbs/shared/FAREA.DAT"));
         t.link("bbs/MWORK/FAREA.DAT", "../shared/FAREA.DAT", testing::root);
     },
     "bbs/DISPLAY/DIRS10.BBS", "bbs/MWORK/FAREA.DAT"},
    {"SysopsFileAreasLinkToTheSysopsFile",
     [](const ForeignTree& t, const Sysop& s) { t.link("bbs/MWORK/FAREA.DAT", outside(t, "farea.dat"), s.sysop); },
     "bbs/DISPLAY/DIRS10.BBS", "bbs/MWORK/FAREA.DAT"},
    {"AccountsWorkDirectoryLinkToItsOwnDirectory",
     [](const ForeignTree& t, const Sysop& s) {
         fs::rename(t.tree.path("bbs/MWORK"), t.tree.path("bbs/shared/MWORK"));
         t.link("bbs/MWORK", "shared/MWORK", s.bbs);
     },
     "bbs/DISPLAY/DIRS10.BBS", "bbs/MWORK"},
};

class OwnLinkFollowed : public ::testing::TestWithParam<std::tuple<Sysop, OwnLink>> {};

TEST_P(OwnLinkFollowed, AsBefore) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    const auto& [who, own] = GetParam();
    if (!testing::can_start_program_as(who.sysop)) GTEST_SKIP() << testing::program_out_of_reach;
    ForeignTree tree(who);
    own.plant(tree, who);

    testing::ProgramRun run = tree.run();

    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_TRUE(fs::is_symlink(tree.tree.path(own.link)));
    EXPECT_TRUE(tree.tree.read(own.written).starts_with("@CLS@\r\n")) << tree.tree.read(own.written);
    EXPECT_EQ(tree.tree.read(own.written).find("the old"), std::string::npos);
    if (std::string(own.name) == "SysopsFileAreasLinkToTheSysopsFile") {
        EXPECT_NE(tree.tree.read(own.written).find("Sysop's area"), std::string::npos);
    }
}

// A menu's name taken by something DOS would not have opened for output.
struct RefusedName {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* cause;
    std::function<bool(const fs::path&)> still_there;
};

bool is_kind(const fs::path& path, unsigned kind) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind;
}

const std::vector<RefusedName> refused_names = {
    {"ReadOnlyMenu", [](const fs::path& p) { ::chmod(p.c_str(), 0444); }, "read-only",
     [](const fs::path& p) { return is_kind(p, S_IFREG); }},
    {"Fifo",
     [](const fs::path& p) {
         fs::remove(p);
         ::mkfifo(p.c_str(), 0666);
     },
     "not a regular file", [](const fs::path& p) { return is_kind(p, S_IFIFO); }},
    {"DeviceNode",
     [](const fs::path& p) {
         fs::remove(p);
         ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3));
     },
     "not a regular file", [](const fs::path& p) { return is_kind(p, S_IFCHR); }},
    {"Directory",
     [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
     },
     "not a regular file", [](const fs::path& p) { return is_kind(p, S_IFDIR); }},
};

class MenuNameRefused : public ::testing::TestWithParam<std::tuple<Sysop, RefusedName>> {};

TEST_P(MenuNameRefused, StopsAtThatMenuEarlierNewLaterOld) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    const auto& [who, refused] = GetParam();
    if (!testing::can_start_program_as(who.sysop)) GTEST_SKIP() << testing::program_out_of_reach;
    ForeignTree tree(who);
    const fs::path msg10 = tree.tree.path("bbs/DISPLAY/MSG10.BBS");
    refused.make(msg10);

    testing::ProgramRun run = tree.run();

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find(std::string("DISPLAY\\MSG10.BBS: ") + refused.cause), std::string::npos) << run.errors;
    EXPECT_TRUE(refused.still_there(msg10));
    EXPECT_EQ(tree.tree.read("bbs/DISPLAY/DIRS10.BBS").find("the old"), std::string::npos);
    EXPECT_EQ(tree.tree.read("bbs/DISPLAY/DOOR10.BBS"), tree.old_menu("DOOR10.BBS"));
    if (std::string(refused.name) == "ReadOnlyMenu") {
        EXPECT_EQ(tree.tree.read("bbs/DISPLAY/MSG10.BBS"), tree.old_menu("MSG10.BBS"));
    }
    std::vector<std::string> display;
    for (const auto& entry : fs::directory_iterator(tree.tree.path("bbs/DISPLAY")))
        display.push_back(entry.path().filename().string());
    EXPECT_EQ(display.size(), 3u) << "a temporary file was left in DISPLAY";
}

TEST(MenuNameRefusedInPreview, ScreenShowsTheClearedScreenThenTheMessage) {
    // The preview is drawn at each clear and at the end: the file-area menu
    // shows at the conference menu's clear, and then the end shows the
    // cleared screen and the message, without the conference menu's title.
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    ForeignTree tree(root_sysop);
    fs::remove(tree.tree.path("bbs/DISPLAY/MSG10.BBS"));
    ::mkfifo(tree.tree.path("bbs/DISPLAY/MSG10.BBS").c_str(), 0666);

    testing::ProgramRun run = tree.run({"/P"});

    EXPECT_EQ(run.exit_code, 1);
    std::size_t titles = 0;
    for (std::size_t at = run.output.find("[010]"); at != std::string::npos; at = run.output.find("[010]", at + 1))
        ++titles;
    EXPECT_EQ(titles, 1u) << "only the file-area menu's title is ever shown";
    EXPECT_GT(run.output.rfind("Error! Exiting program!"), run.output.find("[010]"));
    EXPECT_NE(run.errors.find("DISPLAY\\MSG10.BBS: not a regular file"), std::string::npos) << run.errors;
}

TEST(ReplacedMenu, KeepsItsOwnerGroupAndModeInARootRun) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    ForeignTree tree(root_sysop);
    const fs::path dirs10 = tree.tree.path("bbs/DISPLAY/DIRS10.BBS");
    const fs::path msg10 = tree.tree.path("bbs/DISPLAY/MSG10.BBS");
    ASSERT_EQ(::chown(dirs10.c_str(), testing::nobody.uid, testing::nobody.gid), 0);
    ASSERT_EQ(::chmod(dirs10.c_str(), 0640), 0);
    ASSERT_EQ(::chown(msg10.c_str(), testing::second_account.uid, testing::nobody.gid), 0);
    ASSERT_EQ(::chmod(msg10.c_str(), 0604), 0);
    const std::string dirs10_before = status_text(dirs10);
    const std::string msg10_before = status_text(msg10);

    testing::ProgramRun run = tree.run();

    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(status_text(dirs10), dirs10_before);
    EXPECT_EQ(status_text(msg10), msg10_before);
    EXPECT_EQ(tree.tree.read("bbs/DISPLAY/DIRS10.BBS").find("the old"), std::string::npos);
}

// The BBS's account must keep using its tree after a nightly root run: the
// empty FAREA.DAT made where none was, and the menus of a level new to the
// board, are the tree's account's, not root's.
TEST(CreatedFile, BelongsToTheTreesAccountInARootRun) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    ForeignTree tree(root_sysop);
    fs::remove(tree.tree.path("bbs/MWORK/FAREA.DAT"));
    fs::remove(tree.tree.path("bbs/DISPLAY/DOOR10.BBS"));
    const std::string owned = std::to_string(root_sysop.bbs.uid) + ":" + std::to_string(root_sysop.bbs.gid);

    testing::ProgramRun run = tree.run();

    ASSERT_EQ(run.exit_code, 0) << run.errors;
    for (const char* created : {"bbs/MWORK/FAREA.DAT", "bbs/DISPLAY/DOOR10.BBS"})
        EXPECT_EQ(status_text(tree.tree.path(created)).substr(0, owned.size() + 1), owned + " ") << created;
}

// A root run reads no configuration that another account could change,
// nor one in a directory another account could change: that account would
// choose the tree a root run reads and replaces. It stops, says who could,
// and writes nothing.
struct ChangeableConfiguration {
    const char* name;
    std::function<void(const ForeignTree&)> make;
    const char* where;   // the directory the run starts in
    const char* reason;  // a piece of the reason on standard error
};

const std::vector<ChangeableConfiguration> changeable_configurations = {
    {"OwnedByTheTreesAccount", [](const ForeignTree& t) { give(t.tree.path("conf/ZEDAR.CFG"), root_sysop.bbs); }, "conf",
     "ZEDAR.CFG: the account nobody can change it; a run as root reads no configuration"},
    {"WritableByItsGroup",
     [](const ForeignTree& t) {
         ASSERT_EQ(0, ::chown(t.path("conf/ZEDAR.CFG").c_str(), 0, testing::nobody.gid));
         ASSERT_EQ(0, ::chmod(t.path("conf/ZEDAR.CFG").c_str(), 0664));
     },
     "conf", "ZEDAR.CFG: the group nogroup can change it"},
    {"WritableByEveryAccount", [](const ForeignTree& t) { ASSERT_EQ(0, ::chmod(t.path("conf/ZEDAR.CFG").c_str(), 0666)); }, "conf",
     "ZEDAR.CFG: every account can change it"},
    {"ColourFileOfTheTreesAccount",
     [](const ForeignTree& t) {
         t.tree.write("conf/ZEDAR.CLR", "");
         give(t.tree.path("conf/ZEDAR.CLR"), root_sysop.bbs);
     },
     "conf", "ZEDAR.CLR: the account nobody can change it"},
    {"DirectoryOfTheTreesAccount", [](const ForeignTree& t) { give(t.tree.path("conf"), root_sysop.bbs); }, "conf",
     "/conf, a directory on its way; a run as root reads no configuration that another account could change: run "
     "ZEDAR as the BBS's own account instead"},
    {"InsideTheTree",
     [](const ForeignTree& t) {
         fs::copy_file(t.tree.path("conf/ZEDAR.CFG"), t.tree.path("bbs/ZEDAR.CFG"));
         ASSERT_EQ(0, ::chown(t.path("bbs/ZEDAR.CFG").c_str(), 0, 0));
     },
     "bbs", "/bbs, a directory on its way"},
};

class RootRunConfiguration : public ::testing::TestWithParam<ChangeableConfiguration> {};

TEST_P(RootRunConfiguration, ChangeableByAnotherAccountStopsTheRunAndNamesWho) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root: the rule is a root run's";
    ForeignTree tree(root_sysop);
    GetParam().make(tree);
    const auto before = snapshot(tree.tree.path("bbs"));

    testing::ProgramRun run = tree.run({"/D"}, GetParam().where);

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.errors.find(GetParam().reason), std::string::npos) << run.errors;
    EXPECT_EQ(snapshot(tree.tree.path("bbs")), before) << "a run stopped by its configuration changed the tree";
}

INSTANTIATE_TEST_SUITE_P(Configurations, RootRunConfiguration, ::testing::ValuesIn(changeable_configurations),
                         [](const auto& info) { return std::string(info.param.name); });

// The same configurations serve a run as the account itself.
TEST(AccountRunConfiguration, OfItsOwnIsRead) {
    if (!testing::can_run_as_other_accounts()) GTEST_SKIP() << "needs root to hand files to other accounts";
    if (!testing::can_start_program_as(user_sysop.sysop)) GTEST_SKIP() << testing::program_out_of_reach;
    ForeignTree tree(user_sysop);
    give(tree.tree.path("conf/ZEDAR.CFG"), user_sysop.bbs);
    ::chmod(tree.path("conf/ZEDAR.CFG").c_str(), 0666);

    testing::ProgramRun run = tree.run();

    EXPECT_EQ(run.exit_code, 0) << run.errors;
}

template <class Case>
std::string case_name(const ::testing::TestParamInfo<std::tuple<Sysop, Case>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Attacks, LinkPlanted,
                         ::testing::Combine(::testing::Values(root_sysop, user_sysop), ::testing::ValuesIn(attacks)),
                         case_name<Planting>);
INSTANTIATE_TEST_SUITE_P(Links, OwnLinkFollowed,
                         ::testing::Combine(::testing::Values(root_sysop, user_sysop), ::testing::ValuesIn(own_links)),
                         case_name<OwnLink>);
INSTANTIATE_TEST_SUITE_P(Names, MenuNameRefused,
                         ::testing::Combine(::testing::Values(root_sysop, user_sysop),
                                            ::testing::ValuesIn(refused_names)),
                         case_name<RefusedName>);

}  // namespace
}  // namespace zedar
