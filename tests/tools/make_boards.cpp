// Writes generated boards for comparing two builds of ZEDAR run on copies of
// the same tree: boards laid out as a sysop's Windows tree would be, every
// name in a letter case of its own (never two names that differ only in
// case), and many of them broken the ways real boards break.
//
//   zedar_make_boards DIRECTORY COUNT
//
// DIRECTORY/<nnn>/ gets, for each board:
//   board/     the working directory of the run: ZEDAR.CFG (any case),
//              perhaps ZEDAR.CLR, and the BBS under it
//   switches   the run's command line, one word a line
// A board's BBS root in ZEDAR.CFG is written relative to the working
// directory in one of several forms, or as the word @ROOT@ (or @ROOT/@)
// followed by the root directory's name: the caller puts there the absolute
// form of the board's place that its host understands, with backslashes
// (or forward slashes). The same arguments always give
// the same bytes.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/record_builders.hpp"

namespace {

namespace fs = std::filesystem;
using zedar::testing::ConferenceRecord;
using zedar::testing::FileAreaRecord;

// mt19937's sequence is fixed by the standard (its distributions are not),
// so the boards are the same on every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool one_in(int n) { return below(n) == 0; }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 engine_;
};

// The ways a board is broken; most boards are whole.
enum class Fault {
    none,
    name_without_end,     // a file-area record whose name has no NUL
    partial_record,       // bytes of a record after the last whole one
    no_mwork,             // the BBS has no MWORK directory
    no_display,           // nor DISPLAY
    no_area_list,         // FAREA.DAT missing: the run makes it empty
    no_door_list,         // DOORS.MNU missing, asked for with /D
    no_configuration,     // no ZEDAR.CFG at all
    short_configuration,  // ZEDAR.CFG ends after the BBS root
    level_out_of_range,   // a level beyond 16 bits
    short_colours,        // ZEDAR.CLR ends before its fourteen colours
    long_title,           // a title of ZEDAR.CLR longer than 78 characters
    read_only_menu,       // an old menu without write permission
    read_only_inputs,     // the lists without write permission
    directory_as_menu,    // a directory in a menu's place
    display_is_a_file,    // a file in DISPLAY's place
    count,
};

// The name in a case of the dice's choosing: all capitals (as DOS wrote
// it), all small, or each letter its own.
std::string any_case(Dice& dice, std::string_view name) {
    std::string result(name);
    const int style = dice.below(3);
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (style == 1 || (style == 2 && dice.one_in(2))) c = static_cast<char>(std::tolower(byte));
    }
    return result;
}

// A name of an entry: words and now and then a byte of the PC's upper half,
// which the menus carry as it stands.
std::string entry_name(Dice& dice) {
    static const std::vector<std::string> words = {"Games", "UTILITIES", "ansi", "Fidonet", "Pascal", "Modems",
                                                   "Sysop", "Chess", "\x8e\x84rger", "Caf\x82", "\xb0\xb1\xdb"};
    std::string name;
    const int count = dice.between(1, 6);
    for (int i = 0; i < count; ++i) name += (i ? " " : "") + dice.pick(words);
    return name.substr(0, static_cast<std::size_t>(dice.between(1, 40)));
}

int entry_level(Dice& dice) { return dice.one_in(8) ? dice.between(-5, 300) : dice.between(0, 12) * 5; }

std::string file_areas(Dice& dice, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += FileAreaRecord{}
                     .access(entry_level(dice))
                     .order(static_cast<unsigned>(dice.below(256)))
                     .mark(dice.one_in(4) ? dice.between(1, 3) : 0)
                     .name(entry_name(dice))
                     .bytes();
    return bytes;
}

std::string conferences(Dice& dice, int count) {
    static const std::vector<std::string> tags = {"FidoNet", "RelayNet-Int", "WWIVnet", "", "ILink-North"};
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        const int read_level = entry_level(dice);
        bytes += ConferenceRecord{}
                     .read_level(read_level)
                     .write_level(read_level + dice.below(3) * 5)
                     .p_value(dice.one_in(3))
                     .a_value(dice.one_in(2))
                     .name(entry_name(dice))
                     .tag(dice.pick(tags))
                     .bytes();
    }
    return bytes;
}

std::string doors(Dice& dice, int count) {
    std::string text = "; doors of the board\r\n";
    for (int i = 1; i <= count; ++i)
        text += "DOOR" + std::to_string(i) + ".BAT," + entry_name(dice) + ",C:\\DOORS\\D" + std::to_string(i) + "," +
                std::to_string(entry_level(dice)) + "\r\n";
    return text;
}

std::string colours(Dice& dice, Fault fault) {
    std::string text = fault == Fault::long_title ? std::string(79, 'T') + "\r\n" : "Files of the board\r\n";
    text += "Conferences\r\nDoors\r\n";
    const int values = fault == Fault::short_colours ? 9 : 14;
    for (int i = 0; i < values; ++i) {
        static const char hex[] = "0123456789ABCDEF";
        text += std::string{hex[dice.below(8)], hex[dice.below(16)]} + (i + 1 < values ? "," : "\r\n");
    }
    return text;
}

// The BBS root as a sysop would write it: relative forms that mean the same
// to every host, or the absolute one the caller fills in.
std::string root_line(Dice& dice, const std::string& root) {
    switch (dice.below(6)) {
        case 0: return root + "\\";
        case 1: return ".\\" + root + "\\";
        case 2: return root + "/";
        case 3: return "\"" + root + "\\\"";
        case 4: return "@ROOT/@" + root + "/";
        default: return "@ROOT@" + root + "\\";
    }
}

std::vector<std::string> switches(Dice& dice, Fault fault) {
    static const std::vector<std::vector<std::string>> sorts = {{}, {"/SF"}, {"/SFR"}, {"/SM"}, {"/SMN"},
                                                                {"/SF", "/SMN"}, {"/sfr", "/sm"}};
    std::vector<std::string> words = dice.pick(sorts);
    if (fault == Fault::no_door_list || dice.one_in(2)) words.push_back(dice.one_in(3) ? "/d" : "/D");
    if (dice.one_in(4)) words.push_back("/P");
    return words;
}

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

void take_write_permission(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void write_board(const fs::path& place, Dice& dice) {
    const auto fault = static_cast<Fault>(dice.one_in(3) ? 0 : dice.below(static_cast<int>(Fault::count)));
    const fs::path board = place / "board";
    const std::string root = any_case(dice, dice.pick(std::vector<std::string>{"BBS", "BOARD", "PCB"}));
    const fs::path bbs = board / root;
    fs::create_directories(bbs);

    std::vector<int> levels;
    for (int i = dice.between(1, 4); i > 0; --i) levels.push_back(dice.between(1, 20) * 5);
    std::string configuration = root_line(dice, root) + "\r\nThe Generated BBS\r\n";
    if (fault != Fault::short_configuration)
        for (int level : levels) configuration += std::to_string(level) + "\r\n";
    if (fault == Fault::level_out_of_range) configuration += "&H10000\r\n";
    if (fault != Fault::no_configuration) write_file(board / any_case(dice, "ZEDAR.CFG"), configuration);
    if (fault == Fault::short_colours || fault == Fault::long_title || dice.one_in(2))
        write_file(board / any_case(dice, "ZEDAR.CLR"), colours(dice, fault));

    const fs::path mwork = bbs / any_case(dice, "MWORK");
    std::string areas = file_areas(dice, dice.between(0, 40));
    if (fault == Fault::name_without_end) areas += FileAreaRecord{}.fill(0xFF).access(0).bytes();
    if (fault == Fault::partial_record) areas += FileAreaRecord{}.name("cut short").bytes().substr(0, 100);
    if (fault != Fault::no_mwork) {
        fs::create_directories(mwork);
        if (fault != Fault::no_area_list) write_file(mwork / any_case(dice, "FAREA.DAT"), areas);
        write_file(mwork / any_case(dice, "MCONF.DAT"), conferences(dice, dice.between(0, 40)));
    }
    const fs::path door_list = bbs / any_case(dice, "NWORK") / any_case(dice, "DOORS.MNU");
    if (fault != Fault::no_door_list) write_file(door_list, doors(dice, dice.between(0, 20)));

    const fs::path display = bbs / any_case(dice, "DISPLAY");
    if (fault == Fault::display_is_a_file) write_file(display, "not a folder\r\n");
    if (fault != Fault::no_display && fault != Fault::display_is_a_file) {
        fs::create_directories(display);
        // Menus of an earlier run, each under a name of its own case; a
        // caller's notes the run must leave alone.
        std::map<std::string, fs::path> old_menus;
        for (int level : levels)
            for (const char* kind : {"DIRS", "MSG", "DOOR"}) {
                const std::string name = kind + std::to_string(level) + ".BBS";
                if (!old_menus.count(name) && dice.one_in(3)) {
                    old_menus[name] = display / any_case(dice, name);
                    write_file(old_menus[name], "@CLS@old\r\n");
                }
            }
        if (dice.one_in(4)) write_file(display / "NEWS.BBS", "today\r\n");
        const std::string first_name = "DIRS" + std::to_string(levels.front()) + ".BBS";
        const fs::path first = old_menus.count(first_name) ? old_menus[first_name] : display / first_name;
        if (fault == Fault::read_only_menu) {
            if (!fs::exists(first)) write_file(first, "@CLS@protected\r\n");
            take_write_permission(first);
        }
        if (fault == Fault::directory_as_menu) {
            fs::remove(first);
            fs::create_directories(first);
        }
    }
    if (fault == Fault::read_only_inputs && fs::exists(mwork))
        for (const auto& entry : fs::directory_iterator(mwork)) take_write_permission(entry.path());

    std::string words;
    for (const std::string& word : switches(dice, fault)) words += word + "\n";
    write_file(place / "switches", words);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || argv[1][0] == '-') {
        std::cerr << "usage: zedar_make_boards DIRECTORY COUNT\n";
        return 2;
    }
    char* end = nullptr;
    const long count = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || count < 1 || count > 999) {
        std::cerr << "COUNT must be a number from 1 to 999\n";
        return 2;
    }
    for (long n = 0; n < count; ++n) {
        Dice dice(static_cast<std::uint32_t>(19930401 + n));
        std::string number = std::to_string(n);
        write_board(fs::path(argv[1]) / (std::string(3 - number.size(), '0') + number), dice);
    }
    return 0;
}
