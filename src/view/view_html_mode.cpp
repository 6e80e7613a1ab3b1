/*
 * Writes a directory's menus as one page, grouped by level. Each file is loaded, drawn as an image
 * and added to the group of its level; the ordered map then gives the groups their order on the
 * page. A file that fails to load is reported and left out, and the page is written after all
 * files have been tried.
 */
#include <map>
#include <optional>

#include "view/html_page.hpp"
#include "view/menu_directory.hpp"
#include "view/menu_loading.hpp"
#include "view/screen_image.hpp"
#include "view/view_modes.hpp"
#include "view/view_program.hpp"

namespace zedar {
namespace {

// Levels in ascending order; the menus of no level after them all.
struct GroupKey {
    std::optional<long long> level;
    bool operator<(const GroupKey& other) const {
        if (level.has_value() != other.level.has_value()) {
            // Exactly one of the two has a level here, and that one sorts first.
            return level.has_value();
        }
        // Both have a level or both lack one; two without compare 0 < 0, so they are equal keys
        // and share one group.
        return level.value_or(0) < other.level.value_or(0);
    }
};

PageGroup empty_group(const GroupKey& key) {
    PageGroup group;
    if (key.level) {
        group.heading = "Level " + std::to_string(*key.level);
        group.id = "level-" + std::to_string(*key.level);
    } else {
        group.heading = "Menus of no level";
        group.id = "no-level";
    }
    return group;
}

}  // namespace

int view_as_html_page(const std::string& directory, ViewMessages& messages) {
    std::error_code error;
    auto menus = find_menu_files(directory, error);
    if (error) {
        messages.say(directory, "cannot read the directory: " + error.message());
        return view_exit_bad_input;
    }
    if (menus.empty()) {
        messages.say(directory, "no menu files (DIRS*.BBS, MSG*.BBS, DOOR*.BBS) in it");
        return view_exit_bad_input;
    }
    std::map<GroupKey, PageGroup> groups;
    for (const auto& menu : menus) {
        const MenuLoad load = load_menu_file(menu.path);
        if (!load.ok()) {
            messages.say(menu.path.string(), load.problem);
            continue;
        }
        const GroupKey key{menu.level};
        // Coming after the load check, this makes no group for a level whose files all failed. A
        // level seen before keeps its group and menus.
        auto place = groups.try_emplace(key, empty_group(key)).first;
        place->second.menus.push_back(PageMenu{
            .file_name = menu.name,
            .level = menu.level ? std::to_string(*menu.level) : std::string(),
            .image = draw_menu_image(load.bytes)});
    }
    if (groups.empty()) {
        return view_exit_bad_input;  // each menu has said why
    }
    std::vector<PageGroup> page_groups;
    for (auto& [key, group] : groups) {
        page_groups.push_back(std::move(group));
    }
    if (!write_standard_output(html_page(directory, page_groups))) {
        messages.say("", output_problem());
        return view_exit_bad_input;
    }
    // A page with some menus left out still gives exit code 1.
    return messages.any() ? view_exit_bad_input : view_exit_shown;
}

}  // namespace zedar
