// The faults a Windows sysop's board meets, on the real zedar.exe under
// Wine: menus and lists with the read-only attribute, a disk that fills up
// part way through the run, and a tree whose names are in other letter case
// than the program writes them. Wine keeps Windows' attributes and names on
// a Linux file system, so each test says what it stands in for:
// - the read-only attribute is Wine's view of a file without write
//   permission, standing in for the attribute on NTFS or FAT;
// - the full disk is a small memory file system that Wine shows as a drive
//   of its own (mounted for the test, so only when it runs as root),
//   standing in for a full Windows volume;
// - names are looked up by Wine without regard to case on a file system
//   that keeps case, standing in for NTFS's case-keeping names.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/windows_files.hpp"
#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;
using testing::BbsTree;

constexpr const char* error_message = "Error! Exiting program!";

// The menus a complete run with /D writes on the board, from a tree of its
// own.
std::map<std::string, std::string> new_menus_of(const testing::LargeBoard& board) {
    BbsTree reference;
    testing::write_large_board(reference, board);
    const testing::ProgramRun run = reference.run({"/D"});
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    return testing::directory_content(reference.path("DISPLAY"));
}

void set_read_only(const fs::path& file, bool read_only) {
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL))
        << file.string();
}

bool is_read_only(const fs::path& file) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

class WindowsBoard : public ::testing::Test {
protected:
    void SetUp() override {
        new_menus_ = new_menus_of(board_);
        testing::write_large_board(tree_, board_);
        testing::write_files(tree_.path("DISPLAY"), old_menus_);
    }

    std::string menu(const std::string& file) const { return tree_.base_path() + "DISPLAY\\" + file; }

    BbsTree tree_;
    testing::LargeBoard board_{.areas = 30, .conferences = 20, .doors = 10, .levels = {10, 20}};
    std::vector<std::string> files_ = testing::menu_files_in_order(board_.levels);
    std::map<std::string, std::string> old_menus_ = testing::old_menus(files_);
    std::map<std::string, std::string> new_menus_;
};

// Stands in for the read-only attribute on NTFS or FAT: DOS refused to open
// such a menu for output, and so does the run, before anything of it is
// written; the menus before it are new, it and those after it old.
TEST_F(WindowsBoard, ReadOnlyMenuStopsTheRunAtThatMenu_NoWritePermissionStandsInForTheAttribute) {
    for (const std::size_t read_only : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
        SCOPED_TRACE(files_[read_only]);
        testing::write_files(tree_.path("DISPLAY"), old_menus_);
        set_read_only(tree_.path("DISPLAY/" + files_[read_only]), true);

        const testing::ProgramRun run = tree_.run({"/D"});

        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
        EXPECT_EQ(run.errors, "zedar: " + menu(files_[read_only]) + ": read-only\n");
        EXPECT_TRUE(is_read_only(tree_.path("DISPLAY/" + files_[read_only])));
        set_read_only(tree_.path("DISPLAY/" + files_[read_only]), false);
        const auto display = testing::directory_content(tree_.path("DISPLAY"));
        EXPECT_EQ(display.size(), files_.size()) << "a temporary or stray file was left in DISPLAY";
        EXPECT_EQ(testing::menus_new_before_old(display, files_, old_menus_, new_menus_), read_only);
    }
}

// Stands in for read-only inputs on NTFS or FAT (a board copied from a CD,
// or protected by its sysop): the run only reads them, so it is complete
// and leaves them as they were, attribute and all.
TEST_F(WindowsBoard, ReadOnlyInputsAreReadAndLeftAsTheyWere_NoWritePermissionStandsInForTheAttribute) {
    const std::vector<std::string> inputs = {"ZEDAR.CFG", "MWORK/FAREA.DAT", "MWORK/MCONF.DAT", "NWORK/DOORS.MNU"};
    std::map<std::string, std::string> before;
    for (const std::string& input : inputs) {
        before[input] = tree_.read(input);
        set_read_only(tree_.path(input), true);
    }

    const testing::ProgramRun run = tree_.run({"/D"});

    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(testing::directory_content(tree_.path("DISPLAY")), new_menus_);
    for (const std::string& input : inputs) {
        EXPECT_TRUE(is_read_only(tree_.path(input))) << input;
        EXPECT_EQ(tree_.read(input), before.at(input)) << input;
        set_read_only(tree_.path(input), false);
    }
}

// No place for a menu: the name of DISPLAY or of a menu taken by what is no
// folder or no file. The run stops at the first menu, saying why as the
// Linux build does (where the system itself gives the reason, in Windows'
// own words for it), and leaves the tree as it was.
struct NoPlace {
    const char* name;
    const char* taken;  // the name taken: by a file for DISPLAY, by a folder for a menu
    std::string reason;
};

void PrintTo(const NoPlace& no_place, std::ostream* out) { *out << no_place.name; }

class NoPlaceForAMenu : public WindowsBoard, public ::testing::WithParamInterface<NoPlace> {};

TEST_P(NoPlaceForAMenu, StopsTheRunAndLeavesTheTreeAsItWas) {
    const NoPlace& no_place = GetParam();
    fs::remove_all(tree_.path(no_place.taken));
    if (std::string(no_place.taken) == "DISPLAY")
        tree_.write("DISPLAY", "not a folder\r\n");
    else
        tree_.make_directory(no_place.taken);
    const std::vector<std::string> before = tree_.listing();

    const testing::ProgramRun run = tree_.run({"/D"});

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "zedar: " + tree_.base_path() + no_place.reason + "\n");
    EXPECT_EQ(tree_.listing(), before);
}

// For a file in DISPLAY's place Linux says "Not a directory".
INSTANTIATE_TEST_SUITE_P(Names, NoPlaceForAMenu,
                         ::testing::Values(NoPlace{"FolderInTheFirstMenusPlace", "DISPLAY/DIRS10.BBS",
                                                   "DISPLAY\\DIRS10.BBS: not a regular file"},
                                           NoPlace{"DisplayThatIsAFile", "DISPLAY",
                                                   "DISPLAY\\DIRS10.BBS: " + windows::system_message(ERROR_DIRECTORY)}),
                         [](const ::testing::TestParamInfo<NoPlace>& info) { return info.param.name; });

// Stands in for NTFS's case-keeping names: a sysop's tree whose folders and
// files have names in other case than the program writes them. Every name
// is found; a menu that exists keeps the name it has, and a new one takes
// the name as the program writes it.
TEST(WindowsNamesInOtherCase, AreFoundAndAMenuKeepsTheCaseOfItsName_LinuxNamesStandInForNtfs) {
    const testing::LargeBoard board{.areas = 12, .conferences = 8, .doors = 4, .levels = {10, 20}};
    const std::map<std::string, std::string> new_menus = new_menus_of(board);
    BbsTree tree;
    tree.write("zedar.cfg", "\"" + tree.base_path() + "\",\"Large BBS\"\r\n10\r\n20\r\n");
    BbsTree capitals;
    testing::write_large_board(capitals, board);
    tree.write("mwork/farea.dat", capitals.read("MWORK/FAREA.DAT"));
    tree.write("mwork/McONF.daT", capitals.read("MWORK/MCONF.DAT"));
    tree.write("nWork/Doors.Mnu", capitals.read("NWORK/DOORS.MNU"));
    // Old menus under names of their own case; the rest are new.
    const std::map<std::string, std::string> kept_names = {
        {"DIRS10.BBS", "dirs10.bbs"}, {"MSG10.BBS", "msg10.BBS"}, {"DOOR20.BBS", "Door20.Bbs"}};
    for (const auto& [name, kept] : kept_names) tree.write("Display/" + kept, "@CLS@old\r\n");

    const testing::ProgramRun run = tree.run({"/D"});

    ASSERT_EQ(run.exit_code, 0) << run.errors;
    std::map<std::string, std::string> expected;
    for (const auto& [name, bytes] : new_menus)
        expected[kept_names.count(name) ? kept_names.at(name) : name] = bytes;
    EXPECT_EQ(testing::directory_content(tree.path("Display")), expected);
    // No second folder of another case was made beside the sysop's.
    EXPECT_EQ(std::distance(fs::directory_iterator(tree.root()), fs::directory_iterator()), 4);
}

// Stands in for NTFS's case-keeping names: ZEDAR.CFG and ZEDAR.CLR are
// found as the folder stores them (as DOS's FindFirst found them), and the
// reason of a stop names each so.
TEST(WindowsNamesInOtherCase, ReasonNamesTheFileAsTheFolderStoresIt_LinuxNamesStandInForNtfs) {
    struct Case {
        const char* configuration;
        const char* colours;  // none when empty
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"zedar.cfg", "", "zedar.cfg: line 2: security level 1 is &H10000, outside -32768 to 32767"},
        {"Zedar.Cfg", "", "Zedar.Cfg: line 2: security level 1 is &H10000, outside -32768 to 32767"},
        {"ZEDAR.CFG", "zedar.clr", "zedar.clr: line 4: the file ends before colour value 2"},
    };
    for (const Case& named : cases) {
        SCOPED_TRACE(named.configuration);
        BbsTree tree;
        testing::write_large_board(tree, {.areas = 2, .conferences = 2, .doors = 0, .levels = {10}});
        std::filesystem::remove(tree.path("ZEDAR.CFG"));
        const bool bad_colours = named.colours[0] != '\0';
        tree.write(named.configuration,
                   "\"" + tree.base_path() + "\",\"Large BBS\"\r\n" + (bad_colours ? "10" : "&H10000") + "\r\n");
        if (bad_colours) tree.write(named.colours, "Files\r\nConferences\r\nDoors\r\n1F\r\n");

        const testing::ProgramRun run = tree.run({});

        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.errors, "zedar: " + named.reason + "\n");
    }
}

// A small memory file system mounted for the test and shown by Wine as a
// drive of its own until the end of the test; none where the test may not
// mount one (it must run as root), and why.
class SmallDrive {
public:
    explicit SmallDrive(std::size_t kib) {
        const DWORD drives = ::GetLogicalDrives();
        for (char letter = 'Y'; letter > 'D' && root_.empty(); --letter)
            if ((drives & (1u << (letter - 'A'))) == 0) root_ = std::string(1, letter) + ":\\";
        if (root_.empty()) {
            why_ = "no free drive letter";
            return;
        }
        // A Unix program that Wine starts gets neither the handles nor the
        // exit code of a Windows one, and nobody waits for its end: it
        // answers in files beside it, the last one saying it is done.
        shell("if [ $(id -u) != 0 ]; then echo not run as root, so no file system can be mounted >why; "
              "elif d=$(mktemp -d) && { mount -t tmpfs -o size=" + std::to_string(kib) +
              "k zedar-small-drive $d 2>why || { rmdir $d; false; }; } && { ln -s $d " + link() +
              " 2>>why || { umount $d; rmdir $d; false; }; }; then echo $d >mounted; fi");
        if (work_.exists("mounted")) {
            directory_ = work_.read("mounted");
            directory_.erase(directory_.find('\n'));
        } else {
            why_ = work_.exists("why") ? work_.read("why") : "no POSIX shell here to mount a small file system with";
            root_.clear();
        }
    }
    SmallDrive(const SmallDrive&) = delete;
    SmallDrive& operator=(const SmallDrive&) = delete;
    ~SmallDrive() {
        if (!directory_.empty()) shell("rm -f " + link() + "; umount " + directory_ + " && rmdir " + directory_);
    }

    bool mounted() const { return !directory_.empty(); }
    const std::string& why_not() const { return why_; }
    const std::string& root() const { return root_; }  // "Y:\"

private:
    // On Windows itself there is no /bin/sh to start, and nothing to wait for.
    void shell(const std::string& script) const {
        std::filesystem::remove(work_.path("done"));
        const testing::ProgramRun started = work_.run_binary("/bin/sh", {"-c", "{ " + script + "; }; echo >done"});
        if (started.errors.starts_with("cannot start")) return;
        for (int waited = 0; waited < 300 && !work_.exists("done"); ++waited) ::Sleep(100);
    }
    std::string link() const {
        return "${WINEPREFIX:-$HOME/.wine}/dosdevices/" + std::string(1, static_cast<char>(root_[0] - 'A' + 'a')) + ":";
    }

    BbsTree work_;
    std::string root_;
    std::string directory_;
    std::string why_;
};

std::size_t pages(std::size_t bytes) { return (bytes + 4095) / 4096; }

// Stands in for a full Windows volume: the run takes the error stop (exit
// code 1 and its message) naming the menu the disk refused, every menu holds
// its old or its complete new version, the new ones those written before
// the failure, and no temporary file is left beside them.
TEST(WindowsFullDisk, StopsWithEveryMenuOldOrCompleteAndNoTemporaryFile_SmallMemoryDriveStandsInForAFullVolume) {
    const testing::LargeBoard board;
    const std::map<std::string, std::string> new_menus = new_menus_of(board);
    const std::vector<std::string> files = testing::menu_files_in_order(board.levels);
    const std::map<std::string, std::string> old_menus = testing::old_menus(files);
    BbsTree tree;
    testing::write_large_board(tree, board);

    // The lists, one page for each old menu, and about half of the new menus.
    std::size_t kib = 4 * (pages(tree.read("MWORK/FAREA.DAT").size()) + pages(tree.read("MWORK/MCONF.DAT").size()) +
                           pages(tree.read("NWORK/DOORS.MNU").size()) + files.size());
    for (const auto& [name, bytes] : new_menus) kib += 2 * pages(bytes.size());
    SmallDrive drive(kib);
    if (!drive.mounted()) GTEST_SKIP() << "no full disk to stand in for: " << drive.why_not();
    const fs::path bbs = fs::path(drive.root()) / "BBS";
    fs::create_directories(bbs / "DISPLAY");
    for (const char* folder : {"MWORK", "NWORK"})
        fs::copy(tree.path(folder), bbs / folder, fs::copy_options::recursive);
    testing::write_files(bbs / "DISPLAY", old_menus);
    tree.write("ZEDAR.CFG", "\"" + drive.root() + "BBS\\\",\"Large BBS\"\r\n10\r\n20\r\n30\r\n40\r\n");

    const testing::ProgramRun run = tree.run({"/D"});

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    const auto display = testing::directory_content(bbs / "DISPLAY");
    EXPECT_EQ(display.size(), files.size()) << "a temporary or stray file was left in DISPLAY";
    const std::size_t written = testing::menus_new_before_old(display, files, old_menus, new_menus);
    EXPECT_GT(written, 0u) << "the disk was meant to hold the first menus";
    ASSERT_LT(written, files.size()) << "the disk was meant to be too small for all menus";
    const std::string named = "zedar: " + drive.root() + "BBS\\DISPLAY\\" + files[written] + ": ";
    EXPECT_EQ(run.errors.substr(0, named.size()), named) << run.errors;
}

}  // namespace
}  // namespace zedar
