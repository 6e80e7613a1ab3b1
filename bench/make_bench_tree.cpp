// Builds a BBS tree for the benchmark: the largest board the program accepts
// by default (500 file areas, 500 conferences, 500 doors, 20 levels) or a
// smaller one for the growth figures.
//
//   zedar_make_bench_tree DIR [ENTRIES [LEVELS]]
//
// DIR gets ZEDAR.CFG and ZEDAR.CLR (the program is run there) and the BBS
// itself under DIR/BBS: MWORK/FAREA.DAT, MWORK/MCONF.DAT, NWORK/DOORS.MNU and
// an empty DISPLAY/. Every name is longer than its menu cell, so every cell
// is cut; levels, marks, flags, sort keys and tags are mixed so that every
// kind of cell and both sort orders do real work. The same arguments always
// give the same bytes.
//
// Standard output lists the menu files a run with /D writes, in the order it
// writes them, one name a line: the floor program writes them in that order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t area_record_size = 1280;
constexpr std::size_t conference_record_size = 256;
constexpr int level_step = 10;

// A fixed generator, so the tree is the same on every machine: mt19937's
// output sequence is defined by the standard (its distributions are not).
class Dice {
public:
    int below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool one_in(int n) { return below(n) == 0; }

private:
    std::mt19937 engine_{19930401u};
};

const std::vector<std::string_view> words = {
    "Games",     "UTILITIES", "graphics", "Sound",   "ANSI",     "Music",    "Adventure", "shareware",
    "Windows",   "OS/2",      "Amiga",    "Atari",   "Fidonet",  "NODELIST", "Source",    "Pascal",
    "Basic",     "assembler", "Modems",   "Doors",   "Text",     "Archives", "Comms",     "Business",
    "Education", "Science",   "Ham",      "Radio",   "Pictures", "Fonts",    "Virus",     "Scanners",
    "Nightly",   "Uploads",   "Sysop",    "private", "Lounge",   "Trivia",   "Chess",     "Flight",
};

// A name of the given length: words from the list, blanks between, cut.
std::string name_of_length(Dice& dice, std::size_t length) {
    std::string name;
    while (name.size() < length) {
        if (!name.empty()) name += ' ';
        name += words[static_cast<std::size_t>(dice.below(static_cast<int>(words.size())))];
    }
    name.resize(length);
    if (name.back() == ' ') name.back() = 's';
    return name;
}

void put_int16(std::string& record, std::size_t position, int value) {
    auto pattern = static_cast<std::uint16_t>(value);
    record[position - 1] = static_cast<char>(pattern & 0xFF);
    record[position] = static_cast<char>(pattern >> 8);
}

// Copies the text from the given byte on (positions from 1), NUL after it.
void put_text(std::string& record, std::size_t position, std::string_view text) {
    record.replace(position - 1, text.size(), text);
    record[position - 1 + text.size()] = '\0';
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::cerr << "cannot write " << path << '\n';
        std::exit(1);
    }
}

// Levels 10, 20, ... so that an entry's level lets some menus use it and not others.
int entry_level(Dice& dice, int levels) { return dice.between(0, levels * level_step + level_step / 2); }

std::string file_areas(Dice& dice, int count, int levels) {
    std::string bytes;
    for (int p = 1; p <= count; ++p) {
        std::string record(area_record_size, '\0');
        put_int16(record, 1, entry_level(dice, levels));
        record[2] = static_cast<char>(dice.below(256));         // order number, the /SFR key
        put_int16(record, 5, dice.one_in(4) ? dice.between(1, 3) : 0);
        // Longer than the 22 characters of the file's cell.
        put_text(record, 7, name_of_length(dice, static_cast<std::size_t>(dice.between(26, 44))));
        bytes += record;
    }
    return bytes;
}

const std::vector<std::string_view> tags = {"FidoNet-Z2", "RelayNet-Int", "WWIVnet-Main", "IntelecNet",
                                            "ILink-North", "Gateway-Usenet", ""};

std::string conferences(Dice& dice, int count, int levels) {
    std::string bytes;
    for (int p = 1; p <= count; ++p) {
        std::string record(conference_record_size, '\0');
        int read_level = entry_level(dice, levels);
        put_int16(record, 1, read_level);
        put_int16(record, 11, dice.one_in(3) ? 1 : 0);                    // p_value
        put_int16(record, 15, dice.one_in(2) ? 1 : 0);                    // a_value
        put_int16(record, 17, read_level + dice.below(3) * level_step);  // write_level
        // 26 to 40 bytes: longer than the 24 of the cell, ended before the tag.
        put_text(record, 21, name_of_length(dice, static_cast<std::size_t>(dice.between(26, 40))));
        // Longer than the 7 of the cell; an empty one becomes "Local".
        put_text(record, 62, tags[static_cast<std::size_t>(dice.below(static_cast<int>(tags.size())))]);
        bytes += record;
    }
    return bytes;
}

std::string doors(Dice& dice, int count, int levels) {
    std::string text = "; Door list of the ZEDAR benchmark board\r\n";
    for (int i = 1; i <= count; ++i) {
        // Longer than the 29 characters of the cell; no commas in names.
        std::string name = name_of_length(dice, static_cast<std::size_t>(dice.between(32, 48)));
        text += "DOOR" + std::to_string(i) + ".BAT," + name + ",C:\\DOORS\\D" + std::to_string(i) + "," +
                std::to_string(entry_level(dice, levels)) + "\r\n";
    }
    return text;
}

std::vector<int> level_list(int levels) {
    std::vector<int> list;
    for (int k = 1; k <= levels; ++k) list.push_back(k * level_step);
    return list;
}

// The BBS root as an operator writes it: a drive and backslashes.
std::string dos_path_of(const fs::path& host_directory) {
    std::string path = "C:" + fs::absolute(host_directory).lexically_normal().string();
    for (char& c : path)
        if (c == '/') c = '\\';
    if (path.back() != '\\') path += '\\';
    return path;
}

std::string configuration(const fs::path& bbs, const std::vector<int>& levels) {
    std::string text = dos_path_of(bbs) + "\r\nThe Long Names BBS\r\n";
    for (int level : levels) text += std::to_string(level) + "\r\n";
    return text;
}

// Titles of the board's own choice and fourteen colours unlike the defaults.
std::string colour_file() {
    return "Files of every kind, sorted by order number\r\n"
           "Message conferences and echo mail\r\n"
           "Doors and online games\r\n"
           "1F,1E,1C,4F,70\r\n"
           "1B,2F,3E,4C,1A,5E\r\n"
           "1F,2E,4C\r\n";
}

int number_argument(const char* text, int low, int high, const char* what) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) {
        std::cerr << what << " must be a number from " << low << " to " << high << '\n';
        std::exit(2);
    }
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    // A directory named like an option is surely a call for help, not a tree.
    if (argc < 2 || argc > 4 || argv[1][0] == '-') {
        std::cerr << "usage: zedar_make_bench_tree DIR [ENTRIES [LEVELS]]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const int entries = argc > 2 ? number_argument(argv[2], 0, 500, "ENTRIES") : 500;
    const int levels = argc > 3 ? number_argument(argv[3], 0, 20, "LEVELS") : 20;

    const fs::path bbs = root / "BBS";
    fs::create_directories(bbs / "MWORK");
    fs::create_directories(bbs / "NWORK");
    fs::create_directories(bbs / "DISPLAY");

    Dice dice;
    const std::vector<int> level_values = level_list(levels);
    write_file(root / "ZEDAR.CFG", configuration(bbs, level_values));
    write_file(root / "ZEDAR.CLR", colour_file());
    write_file(bbs / "MWORK" / "FAREA.DAT", file_areas(dice, entries, levels));
    write_file(bbs / "MWORK" / "MCONF.DAT", conferences(dice, entries, levels));
    write_file(bbs / "NWORK" / "DOORS.MNU", doors(dice, entries, levels));

    for (int level : level_values)
        for (const char* prefix : {"DIRS", "MSG", "DOOR"}) std::cout << prefix << level << ".BBS\n";
    return 0;
}
