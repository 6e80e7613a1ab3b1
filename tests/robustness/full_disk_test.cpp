// Writes that the disk refuses part way through a run, for real: a DISPLAY
// directory on a file system too small for the new menus, and a file-size
// limit smaller than one of them. Either way the run takes the error stop
// (exit code 1, its message, not a killed process), every menu holds its
// old or its complete new version, the new ones are those written before
// the failure, and no temporary file is left beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

constexpr const char* error_message = "Error! Exiting program!";

class DiskRefusesWrites : public ::testing::Test {
protected:
    void SetUp() override {
        testing::write_large_board(tree_, board_);
        testing::ProgramRun reference = tree_.run({"/D"});
        ASSERT_EQ(reference.exit_code, 0) << reference.output;
        new_menus_ = testing::directory_content(tree_.path("DISPLAY"));
        ASSERT_EQ(new_menus_.size(), files_.size());
        std::filesystem::remove_all(tree_.path("DISPLAY"));
        tree_.make_directory("DISPLAY");
    }

    // How many menus, in the order written, are new before the first one
    // that is old; fails the test where a menu is neither, or where a new
    // one follows an old one.
    std::size_t menus_written(const std::map<std::string, std::string>& display) const {
        EXPECT_EQ(display.size(), files_.size()) << "a temporary or stray file was left in DISPLAY";
        return testing::menus_new_before_old(display, files_, old_menus_, new_menus_);
    }

    // A menu's DOS name as the run names it.
    std::string menu(const std::string& file) const { return tree_.base_path() + "DISPLAY\\" + file; }

    BbsTree tree_;
    testing::LargeBoard board_;
    std::vector<std::string> files_ = testing::menu_files_in_order(board_.levels);
    std::map<std::string, std::string> old_menus_ = testing::old_menus(files_);
    std::map<std::string, std::string> new_menus_;
};

// The file system, which counts whole pages, holds the old menus and about
// half of the new ones.
std::size_t file_system_kib(const std::map<std::string, std::string>& new_menus) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t pages = 0;
    for (const auto& [name, bytes] : new_menus) pages += (bytes.size() + page - 1) / page;
    return (pages / 2 + new_menus.size()) * page / 1024;
}

TEST_F(DiskRefusesWrites, FullDiskStopsWithEveryMenuOldOrCompleteAndNoTemporaryFile) {
    // In a user and mount namespace of its own, which needs no privilege, a
    // small memory file system is mounted over DISPLAY and given the old
    // menus; the run writes there, and the script copies what it left out
    // before the namespace, and its mount, go away.
    tree_.make_directory("old");
    tree_.make_directory("after");
    testing::write_files(tree_.path("old"), old_menus_);
    const std::string script = "mount -t tmpfs -o size=" + std::to_string(file_system_kib(new_menus_)) +
                               "k zedar-full-disk DISPLAY || exit 77\n"
                               "cp -a old/. DISPLAY/ || exit 78\n"
                               "\"$0\" /D\n"
                               "echo $? >exit-code\n"
                               "cp -a DISPLAY/. after/\n";
    testing::ProgramRun run = tree_.run_binary("/usr/bin/unshare", {"-rm", "sh", "-c", script, ZEDAR_BINARY});
    if (!tree_.exists("exit-code"))
        GTEST_SKIP() << "no small file system to fill: unshare or mount refused (exit code " << run.exit_code << ")";

    EXPECT_EQ(tree_.read("exit-code"), "1\n");
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    std::size_t written = menus_written(testing::directory_content(tree_.path("after")));
    EXPECT_GT(written, 0u) << "the disk was meant to hold the first menus";
    ASSERT_LT(written, files_.size()) << "the disk was meant to be too small for all menus";
    EXPECT_EQ(run.errors, "zedar: " + menu(files_[written]) + ": No space left on device\n");
}

TEST_F(DiskRefusesWrites, FileSizeLimitStopsTheRunInsteadOfKillingIt) {
    if (::access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "no prlimit to set a file-size limit with";
    testing::write_files(tree_.path("DISPLAY"), old_menus_);
    // The first menu that is larger than the limit is the one whose write
    // falls short; every menu before it fits.
    std::size_t largest = 0;
    for (const auto& [name, bytes] : new_menus_) largest = std::max(largest, bytes.size());
    const std::size_t limit = largest - 1;
    std::size_t first_too_large = 0;
    while (new_menus_.at(files_[first_too_large]).size() <= limit) ++first_too_large;

    testing::ProgramRun run =
        tree_.run_binary("/usr/bin/prlimit", {"--fsize=" + std::to_string(limit), ZEDAR_BINARY, "/D"});

    EXPECT_EQ(run.exit_code, 1) << "128 + 25 would be a process killed by SIGXFSZ";
    EXPECT_NE(run.output.find(error_message), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "zedar: " + menu(files_[first_too_large]) + ": File too large\n");
    EXPECT_EQ(menus_written(testing::directory_content(tree_.path("DISPLAY"))), first_too_large);
}

}  // namespace
}  // namespace zedar
