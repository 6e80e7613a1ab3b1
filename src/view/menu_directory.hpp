#pragma once
// The menu files of a DISPLAY directory: DIRS<level>.BBS, MSG<level>.BBS and
// DOOR<level>.BBS, found without regard to letter case as the BBS's DOS names
// are, in the order a sysop reads them: by level, lowest first, and within a
// level the file areas, the conferences, the doors, as ZEDAR writes them.
//
// The level is the decimal number between the prefix and ".BBS" (DIRS10.BBS,
// dirs-5.bbs); a name with anything else there (DIRS.BBS, the BBS's menu of
// no level, or DOORS.BBS) is a menu of no level, listed after all levels.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zedar {

enum class MenuKind { file_areas, conferences, doors };

struct MenuFileName {
    std::filesystem::path path;
    std::string name;                  // the directory entry's name
    MenuKind kind = MenuKind::file_areas;
    std::string level_text;            // between prefix and ".BBS", as written
    std::optional<long long> level;    // its value, when it is a level
};

// The name's menu kind and level, or nothing when it names no menu file.
std::optional<MenuFileName> menu_file_name(const std::filesystem::path& path);

// Regular files (or links to them) only. A directory that cannot be read
// gives its error.
std::vector<MenuFileName> find_menu_files(const std::filesystem::path& directory, std::error_code& error);

// The reading order described above; equal levels ("10", "010") go together.
bool reads_before(const MenuFileName& a, const MenuFileName& b);

}  // namespace zedar
