// Every file of a run is routed to from its DOS name, from the top. What
// the BBS's account does to the tree between two files (a directory swapped
// for a link, a link planted in DISPLAY, a directory moved away) is met by
// the next file's route as the tree is then, and the rule for links holds
// there as it held for the first: nothing steers a later file anywhere the
// rule forbids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/error_stop.hpp"
#include "host/host_files.hpp"
#include "support/accounts.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;

std::string read_all(ByteSource& source) {
    std::string bytes;
    char buffer[256];
    while (std::size_t got = source.read_bytes(buffer, sizeof buffer)) bytes.append(buffer, got);
    return bytes;
}

// A BBS tree beside the sysop's own files. The tests' process runs the
// program's steps itself, as root where the links are planted: the tree's
// account plants links that belong to nobody, into files of a second
// account, which the rule refuses.
class RoutedTree {
public:
    RoutedTree() {
        tree.write("BBS/MWORK/FAREA.DAT", "the areas");
        tree.write("BBS/MWORK/MCONF.DAT", "the conferences");
        tree.write("BBS/DISPLAY/DIRS10.BBS", "the old menu");
        tree.write("sysop/mwork/MCONF.DAT", "the sysop's conferences");
        tree.write("sysop/menus/DIRS10.BBS", "the sysop's menu");
        tree.write("sysop/private", "the sysop's words");
        if (::geteuid() != 0) return;
        for (const auto& entry : fs::recursive_directory_iterator(tree.path("sysop"))) own(entry.path());
        own(tree.path("sysop"));
    }

    std::string dos(std::string_view name) const { return tree.base_path() + std::string(name); }

    // A link of the tree's account where the name was.
    void plant(std::string_view name, std::string_view sysop_name) const {
        fs::remove_all(tree.path(name));
        fs::create_symlink(tree.path(sysop_name), tree.path(name));
        if (::lchown(tree.path(name).c_str(), testing::nobody.uid, testing::nobody.gid) != 0)
            throw std::runtime_error("cannot give the link to nobody");
    }

    // The directory moved aside and a link of the tree's account in its place.
    void swap_for_link(std::string_view name, std::string_view sysop_name) const {
        fs::rename(tree.path(name), tree.path(std::string(name) + ".old"));
        plant(name, sysop_name);
    }

    std::string read(std::string_view name) const {
        std::unique_ptr<ByteSource> source = open_host_input(dos(name));
        return read_all(*source);
    }

    testing::BbsTree tree;

private:
    static void own(const fs::path& path) {
        if (::lchown(path.c_str(), testing::second_account.uid, testing::second_account.gid) != 0)
            throw std::runtime_error("cannot give " + path.string() + " to the second account");
    }
};

// The reason of the error stop the step takes; empty when it takes none.
std::string stop_reason(const std::function<void()>& step) {
    try {
        step();
    } catch (const ErrorStop& stop) {
        return stop.reason();
    }
    return {};
}

struct Swap {
    const char* name;
    const char* directory;   // swapped for a link after the first file is read
    const char* sysop_name;  // where the link points
    const char* later_file;  // read after the swap
};

const Swap swaps[] = {
    {"WorkDirectory", "BBS/MWORK", "sysop/mwork", "BBS\\MWORK\\MCONF.DAT"},
    {"BbsDirectory", "BBS", "sysop", "BBS\\MWORK\\MCONF.DAT"},
};

class SwappedBetweenFiles : public ::testing::TestWithParam<Swap> {};

// The later file's route meets the link and stops: nothing of the
// sysop's is read.
TEST_P(SwappedBetweenFiles, LaterFileMeetsTheLinkAndStops) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the links to other accounts";
    const Swap& swap = GetParam();
    RoutedTree tree;
    ASSERT_EQ(tree.read("BBS\\MWORK\\FAREA.DAT"), "the areas");
    tree.swap_for_link(swap.directory, swap.sysop_name);

    const std::string reason = stop_reason([&] { tree.read(swap.later_file); });
    EXPECT_NE(reason.find(tree.dos(swap.later_file) + ": symbolic link not followed"), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(Directories, SwappedBetweenFiles, ::testing::ValuesIn(swaps),
                         [](const auto& info) { return std::string(info.param.name); });

struct Planted {
    const char* name;
    const char* link;        // planted after the work files are read
    const char* sysop_name;  // where it points
};

const Planted plantings[] = {
    {"MenuLink", "BBS/DISPLAY/DIRS10.BBS", "sysop/private"},
    {"DisplayLink", "BBS/DISPLAY", "sysop/menus"},
};

class PlantedAfterTheWorkFiles : public ::testing::TestWithParam<Planted> {};

// DISPLAY is walked to after the work files; the link planted there is
// refused, and nothing of the sysop's changes.
TEST_P(PlantedAfterTheWorkFiles, LaterWalkToDisplayRefusesTheLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the links to other accounts";
    const Planted& planted = GetParam();
    RoutedTree tree;
    ASSERT_EQ(tree.read("BBS\\MWORK\\FAREA.DAT"), "the areas");
    tree.plant(planted.link, planted.sysop_name);

    const std::string reason = stop_reason([&] {
        ReplacementDirectory display(tree.dos("BBS\\DISPLAY"));
        std::unique_ptr<ByteSink> menu = display.replace("DIRS10.BBS");
        menu->write_bytes("new", 3);
        menu->commit();
        display.flush();
    });

    EXPECT_NE(reason.find("symbolic link not followed"), std::string::npos) << reason;
    EXPECT_EQ(tree.tree.read("sysop/private"), "the sysop's words");
    EXPECT_EQ(tree.tree.read("sysop/menus/DIRS10.BBS"), "the sysop's menu");
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedAfterTheWorkFiles, ::testing::ValuesIn(plantings),
                         [](const auto& info) { return std::string(info.param.name); });

struct Spelling {
    const char* name;
    const char* first;
    const char* later;
};

// A DOS name is looked up without regard to case whatever was read before:
// a name written in another case than the first one's finds its file too.
const Spelling spellings[] = {
    {"AsWrittenThenOtherCase", "BBS\\MWORK\\FAREA.DAT", "bbs\\mwork\\mconf.dat"},
    {"OtherCaseThenAsWritten", "Bbs\\MWork\\Farea.Dat", "BBS\\MWORK\\MCONF.DAT"},
    {"SlashesAndDotsBetween", "BBS\\MWORK\\FAREA.DAT", "BBS/./MWORK//MCONF.DAT"},
};

class LaterSpelling : public ::testing::TestWithParam<Spelling> {};

TEST_P(LaterSpelling, LaterNameFindsItsFile) {
    const Spelling& spelling = GetParam();
    RoutedTree tree;
    EXPECT_EQ(tree.read(spelling.first), "the areas");
    EXPECT_EQ(tree.read(spelling.later), "the conferences");
}

INSTANTIATE_TEST_SUITE_P(Names, LaterSpelling, ::testing::ValuesIn(spellings),
                         [](const auto& info) { return std::string(info.param.name); });

// A directory moved elsewhere by the tree's account (an empty one made in
// its place): ".." after it leads to the tree's parent of the name, not to
// the moved directory's new neighbours.
TEST(MovedDirectory, DotDotAfterItLeadsBackIntoTheTree) {
    RoutedTree tree;
    tree.tree.write("BBS/NOTE", "the tree's note");
    tree.tree.write("aside/NOTE", "a note beside the moved directory");
    ASSERT_EQ(tree.read("BBS\\MWORK\\FAREA.DAT"), "the areas");
    fs::rename(tree.tree.path("BBS/MWORK"), tree.tree.path("aside/MWORK"));
    fs::create_directory(tree.tree.path("BBS/MWORK"));

    EXPECT_EQ(tree.read("BBS\\MWORK\\..\\NOTE"), "the tree's note");
    EXPECT_EQ(tree.read("BBS\\MWORK\\..\\MWORK\\..\\NOTE"), "the tree's note");
}

// A directory made again under the same name between two files (the BBS's
// own maintenance) is read as it is now.
TEST(DirectoryMadeAgain, LaterFileIsReadFromTheNewOne) {
    RoutedTree tree;
    ASSERT_EQ(tree.read("BBS\\MWORK\\FAREA.DAT"), "the areas");
    fs::rename(tree.tree.path("BBS/MWORK"), tree.tree.path("BBS/MWORK.old"));
    tree.tree.write("BBS/MWORK/MCONF.DAT", "the new conferences");
    EXPECT_EQ(tree.read("BBS\\MWORK\\MCONF.DAT"), "the new conferences");
}

}  // namespace
}  // namespace zedar
