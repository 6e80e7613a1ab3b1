// A DISPLAY directory the menus cannot be written into: one the run's user
// may not write, and a DISPLAY that is a file; and menus the run may not
// write though they have a write permission bit. The run takes the error
// stop (exit code 1 and its message) and leaves DISPLAY exactly as it was:
// old menus unchanged, no temporary file.
//
// The tests run as root here and in CI, and root writes anywhere; the run
// that must be refused is started as the unprivileged user nobody, on a
// tree that user can read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

constexpr const char* error_message = "Error! Exiting program!";
const std::vector<std::string> as_nobody = {"--reuid=65534", "--regid=65534", "--clear-groups"};

class DisplayFaults : public ::testing::Test {
protected:
    void SetUp() override {
        testing::write_large_board(tree_, board_);
        testing::write_files(tree_.path("DISPLAY"), old_menus_);
    }

    // The program run as nobody; nothing when this system can't drop to that user.
    std::optional<testing::ProgramRun> run_as_nobody(const std::vector<std::string>& arguments) {
        if (::geteuid() != 0 && ::access(ZEDAR_BINARY, X_OK) == 0) return tree_.run(arguments);
        if (::access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
        ::chmod(tree_.root().c_str(), 0755);
        std::vector<std::string> words = as_nobody;
        words.push_back(ZEDAR_BINARY);
        words.push_back("--version");
        if (tree_.run_binary("/usr/bin/setpriv", words).exit_code != 0) return std::nullopt;
        words.pop_back();
        words.insert(words.end(), arguments.begin(), arguments.end());
        return tree_.run_binary("/usr/bin/setpriv", words);
    }

    // A menu's DOS name as the run names it: the BBS root of ZEDAR.CFG, then
    // DISPLAY and the file.
    std::string menu(const std::string& file) const { return tree_.base_path() + "DISPLAY\\" + file; }

    BbsTree tree_;
    testing::LargeBoard board_{.areas = 20, .conferences = 10, .doors = 5, .levels = {10, 20}};
    std::map<std::string, std::string> old_menus_ =
        testing::old_menus(testing::menu_files_in_order(board_.levels));
};

// A directory that refuses the new file the run makes there is to blame,
// not the menu or list the file was for: the reason names the directory
// and what the run tried. Menus another account's run may not write are
// their own fault, and named.
struct RefusingDirectory {
    const char* name;
    const char* directory;     // made read-only, under the tree's root
    mode_t menus;              // the old menus' mode; 0: no old menus at all
    const char* removed_list;  // under the tree's root, so that the run makes it; empty: none
    const char* blamed;        // the DOS name the reason gives, after the tree's root
    const char* cause;
};

void PrintTo(const RefusingDirectory& c, std::ostream* out) { *out << c.name; }

class DirectoryRefusingANewFile : public DisplayFaults, public ::testing::WithParamInterface<RefusingDirectory> {};

TEST_P(DirectoryRefusingANewFile, IsNamedWithWhatTheRunTriedAndNothingChanges) {
    const RefusingDirectory& refusing = GetParam();
    if (refusing.menus == 0) {
        std::filesystem::remove_all(tree_.path("DISPLAY"));
        tree_.make_directory("DISPLAY");
        old_menus_.clear();
    }
    for (const auto& [file, text] : old_menus_) ASSERT_EQ(::chmod(tree_.path("DISPLAY/" + file).c_str(), refusing.menus), 0);
    if (*refusing.removed_list) std::filesystem::remove(tree_.path(refusing.removed_list));
    ASSERT_EQ(::chmod(tree_.path(refusing.directory).c_str(), 0555), 0);
    std::optional<testing::ProgramRun> run = run_as_nobody({"/D"});
    if (!run) GTEST_SKIP() << "cannot run the program as an unprivileged user here";

    EXPECT_EQ(run->exit_code, 1);
    EXPECT_NE(run->output.find(error_message), std::string::npos) << run->output;
    EXPECT_EQ(run->errors, "zedar: " + tree_.base_path() + refusing.blamed + ": " + refusing.cause + "\n");
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), old_menus_);
    if (*refusing.removed_list) {
        EXPECT_FALSE(std::filesystem::exists(tree_.path(refusing.removed_list)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directories, DirectoryRefusingANewFile,
    ::testing::Values(
        RefusingDirectory{"ReadOnlyDisplayOfWritableMenus", "DISPLAY", 0666, "", "DISPLAY\\",
                          "a new menu (DIRS10.BBS) cannot be made in it: Permission denied"},
        RefusingDirectory{"ReadOnlyDisplayWithoutMenus", "DISPLAY", 0, "", "DISPLAY\\",
                          "a new menu (DIRS10.BBS) cannot be made in it: Permission denied"},
        RefusingDirectory{"ReadOnlyDisplayOfMenusTheRunMayNotWrite", "DISPLAY", 0644, "", "DISPLAY\\DIRS10.BBS",
                          "Permission denied"},
        RefusingDirectory{"ReadOnlyMworkWithoutItsFileAreas", "MWORK", 0644, "MWORK/FAREA.DAT", "MWORK\\",
                          "an empty FAREA.DAT cannot be made in it: Permission denied"}),
    [](const ::testing::TestParamInfo<RefusingDirectory>& info) { return std::string(info.param.name); });

TEST_F(DisplayFaults, ReadOnlyMenuFileIsNotReplaced) {
    // The operator has write-protected one menu in a DISPLAY the run may
    // write: the run may not replace it behind the protection's back.
    ASSERT_EQ(::chmod(tree_.path("DISPLAY").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(tree_.path("DISPLAY/DIRS10.BBS").c_str(), 0444), 0);
    std::optional<testing::ProgramRun> run = run_as_nobody({"/D"});
    if (!run) GTEST_SKIP() << "cannot run the program as an unprivileged user here";

    EXPECT_EQ(run->exit_code, 1);
    EXPECT_NE(run->output.find(error_message), std::string::npos) << run->output;
    EXPECT_EQ(run->errors, "zedar: " + menu("DIRS10.BBS") + ": read-only\n");
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), old_menus_);
}

TEST_F(DisplayFaults, DisplayThatIsAFileStopsTheRunAndStaysAsItWas) {
    std::filesystem::remove_all(tree_.path("DISPLAY"));
    tree_.write("DISPLAY", "not a directory\r\n");
    const std::vector<std::string> before = tree_.listing();

    testing::ProgramRun run = tree_.run({"/D"});

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "zedar: " + menu("DIRS10.BBS") + ": Not a directory\n");
    EXPECT_EQ(tree_.read("DISPLAY"), "not a directory\r\n");
    EXPECT_EQ(tree_.listing(), before);
}

TEST_F(DisplayFaults, MenuNameTakenByADirectoryStopsTheRunBeforeAnyLaterMenu) {
    std::filesystem::remove(tree_.path("DISPLAY/MSG10.BBS"));
    tree_.make_directory("DISPLAY/MSG10.BBS");
    std::map<std::string, std::string> before = testing::directory_content(tree_.path("DISPLAY"));

    testing::ProgramRun run = tree_.run({"/D"});

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "zedar: " + menu("MSG10.BBS") + ": not a regular file\n");
    EXPECT_TRUE(std::filesystem::is_directory(tree_.path("DISPLAY/MSG10.BBS")));
    std::map<std::string, std::string> after = testing::directory_content(tree_.path("DISPLAY"));
    // DIRS10.BBS, written before, is new; everything else is as it was.
    EXPECT_NE(after.at("DIRS10.BBS"), before.at("DIRS10.BBS"));
    after.erase("DIRS10.BBS");
    before.erase("DIRS10.BBS");
    EXPECT_EQ(after, before);
}

// A menu that its permission bits would let be written, but the run may
// not write: marked unchangeable by the file system (root included), or
// another account's, to a run that may not write others' files.
struct UnwritableMenu {
    const char* name;
    int marks;                         // file-system marks set on the menu (FS_IOC_SETFLAGS)
    uid_t owner;                       // of the menu, mode 0644
    std::vector<std::string> setpriv;  // how the run is started; empty: as the tests' process
    int error;                         // whose words the stop gives
};

const std::vector<UnwritableMenu> unwritable_menus = {
    {"ImmutableToRoot", FS_IMMUTABLE_FL, 0, {}, EPERM},
    {"AppendOnlyToRoot", FS_APPEND_FL, 0, {}, EPERM},
    {"ImmutableToItsOwner", FS_IMMUTABLE_FL, 65534, as_nobody, EPERM},
    {"OthersToAnAccount", 0, 0, as_nobody, EACCES},
    // Root whose powers a service took away writes what any account may.
    {"OthersToRootWithoutItsPowers", 0, 65534, {"--bounding-set=-dac_override,-fowner"}, EACCES},
};

void PrintTo(const UnwritableMenu& menu, std::ostream* out) { *out << menu.name; }

class UnwritableMenuStops : public DisplayFaults, public ::testing::WithParamInterface<UnwritableMenu> {
protected:
    void TearDown() override {
        if (marked_) set_marks(0);
    }

    // Whether the file system took the marks.
    bool set_marks(int marks) {
        const int fd = ::open(menu_path().c_str(), O_RDONLY | O_CLOEXEC);
        const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &marks) == 0;
        if (fd >= 0) ::close(fd);
        return set;
    }

    std::string menu_path() const { return tree_.path("DISPLAY/DIRS10.BBS").string(); }

    bool marked_ = false;
};

TEST_P(UnwritableMenuStops, AtThatMenuLeavingDisplayAsItWas) {
    const UnwritableMenu& unwritable = GetParam();
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs root and setpriv";
    ::chmod(tree_.root().c_str(), 0755);
    ASSERT_EQ(::chmod(tree_.path("DISPLAY").c_str(), 0777), 0);
    ASSERT_EQ(::chown(menu_path().c_str(), unwritable.owner, unwritable.owner), 0);
    ASSERT_EQ(::chmod(menu_path().c_str(), 0644), 0);
    if (unwritable.marks != 0 && !(marked_ = set_marks(unwritable.marks))) GTEST_SKIP() << "the file system keeps no such marks";

    // With the preview the menu's title shows once the menu is open: the
    // stop must come before, as DOS refused the open.
    const std::vector<std::string> switches = {"/D", "/P"};
    std::vector<std::string> words = unwritable.setpriv;
    words.push_back(ZEDAR_BINARY);
    words.push_back("--version");
    if (!unwritable.setpriv.empty() && tree_.run_binary("/usr/bin/setpriv", words).exit_code != 0)
        GTEST_SKIP() << "cannot start the program that way here";
    words.pop_back();
    words.insert(words.end(), switches.begin(), switches.end());
    testing::ProgramRun run = unwritable.setpriv.empty() ? tree_.run(switches) : tree_.run_binary("/usr/bin/setpriv", words);

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[010]"), std::string::npos) << "the menu was written before the stop";
    EXPECT_EQ(run.errors, "zedar: " + menu("DIRS10.BBS") + ": " + std::strerror(unwritable.error) + "\n");
    if (marked_) marked_ = !set_marks(0);
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), old_menus_);
}

INSTANTIATE_TEST_SUITE_P(Menus, UnwritableMenuStops, ::testing::ValuesIn(unwritable_menus),
                         [](const ::testing::TestParamInfo<UnwritableMenu>& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
