// What the signal handler removes when a run is interrupted while a menu's
// named temporary file lies in DISPLAY: that file, in the directory it was
// made in, even when the BBS's account has meanwhile put a link in the
// place of a directory on its path. A root run must not be steered into
// removing a file of that name somewhere else.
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

// The one temporary file in a directory.
std::string temporary_in(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename().string().ends_with(".tmp")) return entry.path().filename().string();
    return {};
}

TEST(InterruptedReplacement, RemovesTheTemporaryWhereItWasMadeThoughItsPathNowLeadsElsewhere) {
    testing::BbsTree tree;
    tree.write("bbs/DISPLAY/DIRS10.BBS", "old");
    tree.make_directory("elsewhere");
    {
        ReplacementDirectory display(tree.base_path() + "bbs\\DISPLAY", ReplacementDirectory::Temporaries::named);
        std::unique_ptr<ByteSink> menu = display.replace("DIRS10.BBS");
        menu->write_bytes("half", 4);
        const std::string temporary = temporary_in(tree.path("bbs/DISPLAY"));
        ASSERT_FALSE(temporary.empty());
        tree.write("elsewhere/DISPLAY/" + temporary, "somebody else's");
        fs::rename(tree.path("bbs"), tree.path("moved"));
        fs::create_symlink(tree.path("elsewhere"), tree.path("bbs"));

        remove_noted_temporary_file();  // what the signal handler does

        EXPECT_TRUE(fs::exists(tree.path("elsewhere/DISPLAY/" + temporary))) << "a file elsewhere was removed";
        EXPECT_FALSE(fs::exists(tree.path("moved/DISPLAY/" + temporary))) << "the temporary file was left";
    }
    EXPECT_EQ(tree.read("moved/DISPLAY/DIRS10.BBS"), "old");
}

}  // namespace
}  // namespace zedar
