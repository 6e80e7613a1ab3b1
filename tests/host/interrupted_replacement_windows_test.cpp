// What the console handler removes when Ctrl-C comes while a menu is being
// written: the menu's temporary file, which the run holds open without
// delete sharing (so that no other run's sweep takes it) and which cannot
// be removed while it is open. The handler closes it first; the old menu
// stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/host_files.hpp"
#include "host/temporary_file_note.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;

std::string temporary_in(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename().string().ends_with(".tmp")) return entry.path().filename().string();
    return {};
}

TEST(InterruptedReplacement, RemovesTheTemporaryThatIsStillOpen) {
    testing::BbsTree tree;
    tree.write("BBS/DISPLAY/DIRS10.BBS", "old");
    ReplacementDirectory display(tree.base_path() + "BBS\\DISPLAY", ReplacementDirectory::Temporaries::named);
    std::unique_ptr<ByteSink> menu = display.replace("DIRS10.BBS");
    menu->write_bytes("half", 4);
    const std::string temporary = temporary_in(tree.path("BBS/DISPLAY"));
    ASSERT_FALSE(temporary.empty());

    remove_noted_temporary_file();  // what the console handler does, the run's thread stopped

    EXPECT_FALSE(fs::exists(tree.path("BBS/DISPLAY/" + temporary))) << "the open temporary file was left";
    EXPECT_EQ(tree.read("BBS/DISPLAY/DIRS10.BBS"), "old");
    // The handler ends the process here; the test's run goes on, and the
    // menu it leaves is never committed.
    menu.reset();
    EXPECT_EQ(tree.read("BBS/DISPLAY/DIRS10.BBS"), "old");
}

}  // namespace
}  // namespace zedar
