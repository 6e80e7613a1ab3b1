#pragma once
// The BBS's DISPLAY directory as a look at the board (zedar --check) sees
// it: the menu writer puts each menu here as a run puts it into DISPLAY,
// and instead of replacing the file the bytes are compared with the menu
// there now. Nothing is created, written or removed; the old menu is
// checked as the run checks it before replacing it, so a stop there (no
// DISPLAY directory, a directory by the menu's name, a read-only menu) is
// the run's stop.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/byte_stream.hpp"
#include "host/dos_names.hpp"

namespace zedar {

// What the run would do to a menu file.
enum class MenuChange { created, changed, same };

struct ComparedMenu {
    std::string dos_name;
    MenuChange change;
};

class ComparingDirectory final : public FileDestination {
public:
    explicit ComparingDirectory(std::string_view dos_directory)
        : dos_directory_(dos_directory), names_(dos_directory) {}

    std::string dos_path(std::string_view dos_file_name) const override { return names_.dos_path(dos_file_name); }
    std::unique_ptr<ByteSink> replace(std::string_view dos_file_name) override;
    void flush() override {}

    // Every menu put here, in the order the run would write them.
    const std::vector<ComparedMenu>& compared() const { return compared_; }

private:
    class Comparison;

    std::string dos_directory_;
    DosDirectory names_;
    std::vector<ComparedMenu> compared_;
    // What a run would have left in each file so far, by its name in
    // capitals: a level listed twice finds its menus as the first made them.
    std::map<std::string, std::string> made_;
};

}  // namespace zedar
