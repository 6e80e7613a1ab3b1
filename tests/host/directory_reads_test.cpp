// A directory read that fails part way (a failing disk; a 32-bit build's
// offsets on ext4, EOVERFLOW) is not the end of the listing: a name whose
// case differs would look missing, and the run would create a second menu
// beside the sysop's lower-case one. The run stops instead, naming the
// directory and the cause, and creates nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/error_stop.hpp"
#include "config/colour_scheme.hpp"
#include "menus/write_menus.hpp"
#include "host/directory_listing_posix.hpp"
#include "host/dos_names.hpp"
#include "host/host_files.hpp"
#include "support/bbs_tree.hpp"
#include "support/preloaded_run.hpp"
#include "support/small_board.hpp"

namespace zedar {
namespace {

struct ListingFault {
    const char* name;
    int error;
    int entries_before;  // entries read before the failure
};

// The fault of the test running now; the replaced read consults it.
const ListingFault* fault = nullptr;
int entries_read = 0;

dirent* failing_read(DIR* directory) {
    if (entries_read++ < fault->entries_before) return ::readdir(directory);
    errno = fault->error;
    return nullptr;
}

const std::vector<ListingFault> faults = {
    {"FailingDisk", EIO, 0},
    {"FailingDiskPartWay", EIO, 2},
    {"OffsetTooLargeFor32Bits", EOVERFLOW, 0},
};

class FailingListing : public ::testing::TestWithParam<ListingFault> {
protected:
    FailingListing() : here_(tree_.enter()) {
        for (const char* menu : {"dirs10.bbs", "msg10.bbs", "door10.bbs"}) tree_.write(std::string("bbs/display/") + menu, "old");
        before_ = tree_.listing();
        fault = &GetParam();
        entries_read = 0;
        posix::read_directory_entry = failing_read;
    }
    ~FailingListing() override { posix::read_directory_entry = ::readdir; }

    std::string cause() const { return std::string("cannot list the directory: ") + std::strerror(GetParam().error); }

    testing::BbsTree tree_;
    testing::WorkingDirectory here_;
    std::vector<std::string> before_;
};

TEST_P(FailingListing, NameLookupStopsNamingTheDirectory) {
    try {
        host_path("bbs\\display\\DIRS10.BBS");
        FAIL() << "a failed listing was taken for its end";
    } catch (const ErrorStop& stop) {
        EXPECT_EQ(stop.file, "bbs\\display");
        EXPECT_EQ(stop.cause, cause());
    }
}

TEST_P(FailingListing, MenuRunStopsAndCreatesNothing) {
    SystemConfig config;
    config.base_path = "bbs\\";
    config.system_name = "Sky";
    config.security_levels = {10};
    HostLists lists;
    lists.area_order = {0};
    lists.conference_order = {0};
    try {
        write_menus(config, default_colour_scheme("Sky"), lists, true, nullptr);
        FAIL() << "a failed listing was taken for its end";
    } catch (const ErrorStop& stop) {
        EXPECT_EQ(stop.file, "bbs");
        EXPECT_EQ(stop.cause, cause());
    }
    posix::read_directory_entry = ::readdir;
    EXPECT_EQ(tree_.listing(), before_);
    EXPECT_EQ(tree_.read("bbs/display/dirs10.bbs"), "old");
}

TEST(DirectoryListing, EndOfListingIsNoFailure) {
    testing::BbsTree tree;
    tree.write("bbs/display/dirs10.bbs", "");
    auto here = tree.enter();
    EXPECT_EQ(host_path("BBS\\DISPLAY\\DIRS10.BBS"), "bbs/display/dirs10.bbs");
    const std::optional<FoundInput> menu = open_found_input("BBS\\DISPLAY\\*.BBS");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->name, "dirs10.bbs");
}

#ifdef ZEDAR_FAILING_READDIR
// The program itself, with every readdir failing: the sysop's lower-case
// menus are not taken for missing ones, nothing is created beside them, and
// the run ends with the error stop.
TEST(FailingListingInTheProgram, StopsWithExitOneAndCreatesNothing) {
#ifdef ZEDAR_UNDER_EMULATOR
    // The preload reaches the emulator and the shell before the program,
    // whose loaders each complain of it on standard error.
    GTEST_SKIP() << "a library preloaded into the program under an emulator";
#endif
    testing::BbsTree tree;
    testing::make_flat_board(tree);
    for (const char* menu : {"dirs10.bbs", "msg10.bbs"}) tree.write(std::string("DISPLAY/") + menu, "old");
    const std::vector<std::string> before = tree.listing();

    testing::ProgramRun run = testing::run_with_preloaded(tree, ZEDAR_FAILING_READDIR);

    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("Error! Exiting program!"), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "zedar: " + tree.base_path() + "DISPLAY: cannot list the directory: " + std::strerror(EIO) + "\n");
    EXPECT_EQ(tree.listing(), before);
}
#endif

INSTANTIATE_TEST_SUITE_P(Faults, FailingListing, ::testing::ValuesIn(faults),
                         [](const ::testing::TestParamInfo<ListingFault>& info) { return info.param.name; });

}  // namespace
}  // namespace zedar
