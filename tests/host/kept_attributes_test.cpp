// Everything of an old menu that access depends on goes to the menu that
// replaces it: its access ACL and other extended attributes, and never a
// set-ID bit. As root, a list or a menu with a second name elsewhere is used
// only as the tree's account could have used it itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/host_files.hpp"
#include "support/accounts.hpp"
#include "support/bbs_tree.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;

// An access ACL as Linux keeps it: version 2, then tag, permissions and id
// of each entry, little-endian.
std::string acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    put(2, 4);
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}

constexpr std::uint32_t no_id = 0xFFFFFFFF;
// rw for the owner, a named user and the mask, r for the group, none for others.
const std::string named_user_acl =
    acl({{0x01, 6, no_id}, {0x02, 6, testing::nobody.uid}, {0x04, 4, no_id}, {0x10, 6, no_id}, {0x20, 0, no_id}});

std::string attribute(const fs::path& path, const char* name) {
    char bytes[512];
    const ssize_t size = ::getxattr(path.c_str(), name, bytes, sizeof bytes);
    return size < 0 ? std::string("(none)") : std::string(bytes, static_cast<std::size_t>(size));
}

unsigned mode_of(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777u;
}

void replace_menu(const testing::BbsTree& tree, const char* name = "DIRS10.BBS") {
    ReplacementDirectory display(tree.base_path() + "DISPLAY");
    std::unique_ptr<ByteSink> menu = display.replace(name);
    menu->write_bytes("new", 3);
    menu->commit();
    display.flush();
}

class KeptAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        tree_.write("DISPLAY/DIRS10.BBS", "old");
        menu_ = tree_.path("DISPLAY/DIRS10.BBS");
        ::chmod(menu_.c_str(), 0640);
    }
    bool set(const fs::path& path, const char* name, const std::string& value) const {
        return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
    }
    testing::BbsTree tree_;
    fs::path menu_;
};

TEST_F(KeptAttributes, AclAndUserAttributeGoToTheNewMenuAndTheGroupIsNotWidened) {
    if (!set(menu_, "system.posix_acl_access", named_user_acl)) GTEST_SKIP() << "this file system keeps no ACLs";
    ASSERT_TRUE(set(menu_, "user.shown-by", "node 2"));
    const unsigned mode = mode_of(menu_);  // the group's bits are the ACL's mask

    replace_menu(tree_);

    EXPECT_EQ(tree_.read("DISPLAY/DIRS10.BBS"), "new");
    EXPECT_EQ(attribute(menu_, "system.posix_acl_access"), named_user_acl);
    EXPECT_EQ(attribute(menu_, "user.shown-by"), "node 2");
    EXPECT_EQ(mode_of(menu_), mode);
}

TEST_F(KeptAttributes, DirectorysDefaultAclDoesNotWidenAMenuThatHadNone) {
    if (!set(tree_.path("DISPLAY"), "system.posix_acl_default", named_user_acl))
        GTEST_SKIP() << "this file system keeps no ACLs";

    replace_menu(tree_);

    EXPECT_EQ(attribute(menu_, "system.posix_acl_access"), "(none)");
    EXPECT_EQ(mode_of(menu_), 0640u);
}

TEST_F(KeptAttributes, SetIdBitsAreNeverKept) {
    ::chmod(menu_.c_str(), 06755);

    replace_menu(tree_);

    EXPECT_EQ(mode_of(menu_), 0755u);
}

// A second name of a root-only file, made in the tree by its account where
// the system allows hard links to files it does not own.
class SecondName : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the rule is root's: needs root to give the tree away";
        tree_.write("MWORK/FAREA.DAT", "areas");
        tree_.write("DISPLAY/MSG10.BBS", "old");
        tree_.write("root-only", "root's secret");
        ::chmod(tree_.path("root-only").c_str(), 0600);
        for (const char* directory : {"MWORK", "DISPLAY"})
            ASSERT_EQ(::chown(tree_.path(directory).c_str(), testing::nobody.uid, testing::nobody.gid), 0);
        ASSERT_EQ(::chown(tree_.path("DISPLAY/MSG10.BBS").c_str(), testing::nobody.uid, testing::nobody.gid), 0);
    }
    void second_name(const char* name) const {
        fs::remove(tree_.path(name));
        fs::create_hard_link(tree_.path("root-only"), tree_.path(name));
    }
    testing::BbsTree tree_;
};

TEST_F(SecondName, ListTheAccountCouldNotReadStops) {
    second_name("MWORK/FAREA.DAT");
    const std::string name = tree_.base_path() + "MWORK\\FAREA.DAT";
    EXPECT_STOP(open_host_input(name),
                name + ": it has more than one name, and the BBS's account, nobody, could not read it itself");
}

TEST_F(SecondName, MenuTheAccountCouldNotWriteStopsAndStaysAsItWas) {
    second_name("DISPLAY/DIRS10.BBS");
    EXPECT_STOP(replace_menu(tree_), tree_.base_path() +
                                         "DISPLAY\\DIRS10.BBS: it has more than one name, and the BBS's account, "
                                         "nobody, could not write it itself");
    EXPECT_EQ(tree_.read("root-only"), "root's secret");
    EXPECT_EQ(mode_of(tree_.path("root-only")), 0600u);
}

TEST_F(SecondName, MenuOfTheAccountsOwnWithTwoNamesIsReplaced) {
    fs::create_hard_link(tree_.path("DISPLAY/MSG10.BBS"), tree_.path("DISPLAY/MSG10.OLD"));
    replace_menu(tree_, "MSG10.BBS");
    EXPECT_EQ(tree_.read("DISPLAY/MSG10.BBS"), "new");
    EXPECT_EQ(tree_.read("DISPLAY/MSG10.OLD"), "old");
}

}  // namespace
}  // namespace zedar
