#pragma once
// A board big enough that its menus fill a small disk or take a while to
// rewrite, written into a BbsTree, and the helpers the fault tests share:
// the menu files a run writes, in the order it writes them, and what a
// DISPLAY directory holds, hidden files included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"

namespace zedar::testing {

struct LargeBoard {
    int areas = 500;
    int conferences = 500;
    int doors = 200;
    std::vector<int> levels = {10, 20, 30, 40};
};

inline std::string padded_name(const char* kind, int number) {
    std::string name = std::string(kind) + " number " + std::to_string(number) + " of the board";
    name.resize(30, '.');
    return name;
}

// ZEDAR.CFG naming the tree as the BBS's root, the two record files, the
// door list and an empty DISPLAY directory. Every level sees some entries
// open and some closed.
inline void write_large_board(const BbsTree& tree, const LargeBoard& board) {
    std::string configuration = "\"" + tree.base_path() + "\",\"Large BBS\"\r\n";
    for (int level : board.levels) configuration += std::to_string(level) + "\r\n";
    tree.write("ZEDAR.CFG", configuration);

    std::string areas;
    for (int i = 1; i <= board.areas; ++i)
        areas += FileAreaRecord{}.access(i % 50).mark(i % 7 == 0).name(padded_name("Area", i)).bytes();
    tree.write("MWORK/FAREA.DAT", areas);

    std::string conferences;
    for (int i = 1; i <= board.conferences; ++i)
        conferences += ConferenceRecord{}
                           .read_level(i % 40)
                           .write_level(i % 60)
                           .a_value(i % 2)
                           .p_value(i % 3 == 0)
                           .name(padded_name("Conference", i))
                           .tag(i % 5 == 0 ? "" : "FidoNet")
                           .bytes();
    tree.write("MWORK/MCONF.DAT", conferences);

    std::string doors = "Doors of the board\r\n";
    for (int i = 1; i <= board.doors; ++i)
        doors += std::to_string(i) + "," + padded_name("Door", i) + ",DOOR.BAT," + std::to_string(i % 45) + "\r\n";
    tree.write("NWORK/DOORS.MNU", doors);
    tree.make_directory("DISPLAY");
}

// The menu files a run with "/D" writes, in the order it writes them.
inline std::vector<std::string> menu_files_in_order(const std::vector<int>& levels) {
    std::vector<std::string> files;
    for (int level : levels)
        for (const char* prefix : {"DIRS", "MSG", "DOOR"}) files.push_back(prefix + std::to_string(level) + ".BBS");
    return files;
}

// The twenty levels 5, 10, ... 100: a run long enough to be cut at many points.
inline std::vector<int> twenty_levels() {
    std::vector<int> levels;
    for (int level = 5; level <= 100; level += 5) levels.push_back(level);
    return levels;
}

// How many menus, in the order written, are new before the first one that
// is old; fails the test where a menu is missing or neither old nor new, or
// where a new one follows an old one.
inline std::size_t menus_new_before_old(const std::map<std::string, std::string>& display,
                                        const std::vector<std::string>& files,
                                        const std::map<std::string, std::string>& old_menus,
                                        const std::map<std::string, std::string>& new_menus) {
    std::size_t written = 0;
    while (written < files.size() && display.count(files[written]) &&
           display.at(files[written]) == new_menus.at(files[written]))
        ++written;
    for (std::size_t i = written; i < files.size(); ++i) {
        EXPECT_TRUE(display.count(files[i])) << files[i] << " is missing";
        if (display.count(files[i])) {
            EXPECT_EQ(display.at(files[i]), old_menus.at(files[i])) << files[i] << " is neither old nor new";
        }
    }
    return written;
}

// Every entry of a directory by name, with the content of each file.
inline std::map<std::string, std::string> directory_content(const std::filesystem::path& directory) {
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_directory()) {
            content[entry.path().filename().string()] = "(a directory)";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        content[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return content;
}

// The old menus a run is to replace: one line each, told apart by name.
inline std::map<std::string, std::string> old_menus(const std::vector<std::string>& files) {
    std::map<std::string, std::string> menus;
    for (const std::string& file : files) menus[file] = "@CLS@\r\nthe old " + file + "\r\n@X0F\r\n";
    return menus;
}

inline void write_files(const std::filesystem::path& directory, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
        std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
}

}  // namespace zedar::testing
