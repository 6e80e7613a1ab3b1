// Writes the seed corpus of every fuzz target: the cases the tests spell
// out (fields, configuration and colour files, door lists, records built
// with the tests' record builders) and, when its directory is given, the
// sample BBS that the build makes from examples/bbs. Seeds are made here,
// at build time, so that no opaque input files live in the source tree.
//
//   make_seed_corpus OUTPUT_DIR [SAMPLE_DIR]
//
// OUTPUT_DIR/<target>/<seed> for the targets text_fields, system_config,
// colour_scheme, doors, file_area_records, conference_records, whole_run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "run_tree.hpp"
#include "support/record_builders.hpp"

namespace zedar::fuzzing {
namespace {

namespace fs = std::filesystem;
using testing::ConferenceRecord;
using testing::FileAreaRecord;

// The name becomes a file name, so it must be unique within its target: write_seeds truncates, and
// a second seed of the same name would replace the first. The bytes may hold NUL, since a
// std::string carries its own length.
struct Seed {
    std::string name;
    std::string bytes;
};

void write_seeds(const fs::path& directory, const std::vector<Seed>& seeds) {
    fs::create_directories(directory);
    for (const Seed& seed : seeds) {
        // Binary mode keeps CR, LF and Ctrl-Z exactly as spelled on systems that translate text
        // files. Files left by an earlier run under other names stay.
        std::ofstream out(directory / seed.name, std::ios::binary | std::ios::trunc);
        out << seed.bytes;
        // A failed open also ends here: it sets the stream's fail state, and the write above then
        // does nothing.
        if (!out) throw std::runtime_error("cannot write " + (directory / seed.name).string());
    }
}

// A file of the sample board; empty when there is no such file or no sample.
std::string sample_file(const fs::path& sample, const char* name) {
    // Without this test an empty sample path joined with the name would give a relative path, and
    // a file in the current directory could pass for the sample.
    if (sample.empty()) return "";
    std::ifstream in(sample / name, std::ios::binary);
    if (!in) return "";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The NUL case passes its length, 5, because a plain literal would end at the NUL and give just
// "a".
const std::vector<Seed> field_files = {
    {"quoted_comma", "\"Smith, John\"\r\n"},
    {"quoted_across_lines", "\"ab\r\ncd\"\r\n"},
    {"quote_then_text", "\"ab\"cd,ef"},
    {"trim_blanks_and_tabs", "  hello world  \r\n\tx\t\r\n"},
    {"trailing_comma", "a,b,\r\n"},
    {"lf_joins_lines", "abc\ndef\r\nab\n\n\rcd\r\n"},
    {"cr_only_lines", "one\rtwo\r"},
    {"ctrl_z_ends_data", "one\r\ntw\x1Ao\r\n"},
    {"nul_dropped", std::string("a\0b\r\n", 5)},
    {"tab_then_quote", "\t\"a, b\" c\r\n"},
    {"unclosed_quote", "\"abc"},
    {"numbers", "12.5\r\n13.5\r\n-2.5\r\n1E3\r\n&H1F\r\n&HFFFF\r\n&O17\r\nabc\r\n12abc\r\n10 20\r\n10  ,20\r\n"},
    {"number_limits", "32767,-32768,32767.4,12%,12&,32768,1.5%,1E2&"},
    {"mixed", "  a, \"b\" \t\r\n" + std::string(300, 'x') + "\r\nx\ny\r\nlast"},
};

// Pairs each of the 14 field files with each of the 4 call choices, 56 seeds in all. The number
// added to the name keeps the four from overwriting one another, as in quoted_comma_0 to
// quoted_comma_3. The braces in std::string{calls, '\x07'} matter: they make a string of these two
// bytes, while parentheses would make one of calls times '\x07'.
std::vector<Seed> text_field_seeds() {
    std::vector<Seed> seeds;
    // The first byte picks the calls: text fields, integers, lines, a mix.
    for (char calls = 0; calls < 4; ++calls)
        for (const Seed& file : field_files)
            seeds.push_back({file.name + "_" + std::to_string(calls), std::string{calls, '\x07'} + file.bytes});
    return seeds;
}

// The target reads its whole input as ZEDAR.CFG, so these seeds carry no leading byte.
std::vector<Seed> configuration_seeds(const fs::path& sample) {
    std::vector<Seed> seeds = {
        {"levels", "C:\\BBS\r\nSkyline BBS\r\n10\r\n20\r\n20\r\n-5\r\n"},
        {"name_with_comma", "C:\\BBS\\\r\nSky, the best BBS\r\n10\r\n"},
        {"quoted_name", "C:\\BBS\\\r\n\"Sky, Inc.\"\r\n10\r\n"},
        {"levels_on_one_line", "C:\\\r\nX\r\n10,20,30\r\n"},
        {"empty_last_line", "C:\\\r\nX\r\n10\r\n\r\n"},
        {"ctrl_z", "C:\\\r\nX\r\n10\r\n\x1A"},
        {"out_of_range", "C:\\\r\nX\r\n40000\r\n"},
        {"no_levels", "C:\\BBS\\\r\nName"},
    };
    // Levels 10 to 210, one more than the 20 that are read, so the reader must stop at its limit
    // with data still left in the file.
    std::string many = "C:\\\r\nX\r\n";
    for (int level = 1; level <= 21; ++level) many += std::to_string(level * 10) + "\r\n";
    seeds.push_back({"twenty_one_levels", many});
    if (std::string bytes = sample_file(sample, "ZEDAR.CFG"); !bytes.empty()) seeds.push_back({"sample", bytes});
    return seeds;
}

// The long title is 80 characters before the BBS's name and a blank are put in front, so it passes
// the 78 that fit and leads to the error stop.
std::vector<Seed> colour_seeds(const fs::path& sample) {
    const std::vector<Seed> files = {
        {"ordinary", "Files, all of them\r\nMessages\r\nDoors\r\n1F,1E,1C,4F,70\r\n01,02,03,04,05,06\r\n07,08,09\r\n"},
        {"one_line", "Files\r\nMessages\r\nDoors\r\n1F, 1E, 1C, 4F, 70,01,02,03,04,05,06,07,08,09\r\n"},
        {"odd_codes", "\r\n\r\n\r\n@X1F,,3,4,5,6,7,8,9,10,11,12,13,14 and more\r\n"},
        {"long_title", std::string(80, 'T') + "\r\nM\r\nD\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n"},
        {"ends_early", "Files\r\nMessages\r\nDoors\r\n1F,1E\r\n"},
        {"sample", sample_file(sample, "ZEDAR.CLR")},
    };
    std::vector<Seed> seeds;
    // The first byte is the length of the BBS's name that comes before the file.
    const std::string name = "Skyline";
    // With "Skyline" each seed starts with the byte 7, then the seven letters, then the file. The
    // fuzzer cuts them apart by that byte. A missing sample is skipped, as it would leave a seed
    // of nothing but the name.
    for (const Seed& file : files)
        if (!file.bytes.empty()) seeds.push_back({file.name, std::string(1, static_cast<char>(name.size())) + name + file.bytes});
    return seeds;
}

// In the Ctrl-Z case the literal is split after "\x1A" because a hex escape takes in every hex
// digit that follows, and the 2 of the next door would become part of it.
std::vector<Seed> door_seeds(const fs::path& sample) {
    std::vector<Seed> seeds = {
        {"one_line", "Doors of the board\r\n"},
        {"ordinary", "DOORS\r\n1,Trade Wars,TW.BAT,10\r\n2,Lord,LORD.BAT,-5\r\n"},
        {"two_on_a_line", "H\r\n1,A,a,10,2,B,b,20\r\n"},
        {"level_ends_at_blank", "H\r\n1,A,a,10 2,B,b,20\r\n"},
        {"spread_over_lines", "H\r\n1\r\nA\r\na\r\n10\r\n"},
        {"quoted_name", "H\r\n1,\"Smith, John\",x,10\r\n"},
        {"comma_in_name", "H\r\n1,Smith, John,x,10\r\n2,B,b,20\r\n3,C,30\r\n"},
        {"empty_line_after_last", "H\r\n1,A,a,10\r\n\r\n"},
        {"ctrl_z", "H\r\n1,A,a,10\r\n\x1A" "2,B,b,20\r\n"},
    };
    if (std::string bytes = sample_file(sample, "BBS/NWORK/DOORS.MNU"); !bytes.empty()) seeds.push_back({"sample", bytes});
    return seeds;
}

// The order number 200 shows whether the byte is read unsigned, and -1 and -32768 whether the
// words are read signed. The third record has a NUL at byte 7, where the name starts, but the
// search for the end begins at byte 8, so that NUL belongs to the name.
std::vector<std::string> sample_areas() {
    return {FileAreaRecord{}.access(10).order(3).mark(1).name("Games").bytes(),
            FileAreaRecord{}.access(-1).order(200).mark(-32768).name("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123").bytes(),
            FileAreaRecord{}.byte(7, 0).byte(8, 'x').byte(20, 0).bytes(),
            FileAreaRecord{}.bytes(),
            FileAreaRecord{}.access(20).name("\x1B[2J\a\b\xFF\xB0 hostile").bytes()};
}

// The name of 49 characters is longer than the 41 bytes between the name's start at byte 21 and
// the tag's at byte 62.
std::vector<std::string> sample_conferences() {
    return {ConferenceRecord{}.read_level(10).write_level(30).p_value(5).name("Chat").bytes(),
            ConferenceRecord{}.read_level(30).a_value(1).name("Closed").tag("RIVERNET1X").bytes(),
            ConferenceRecord{}.name(std::string(49, 'n')).tag("FidoNet").bytes(),
            ConferenceRecord{}.bytes(),
            ConferenceRecord{}.read_level(-1).name("\x1B]0;title\a\x9B" "31m").tag("\x1B[6n").bytes()};
}

// No separator goes between the records, since the readers find each one by its position alone.
std::string joined(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

// The first byte of a record seed sets the size of the pieces the source hands out.
std::string in_pieces(char piece_size, const std::string& file) { return std::string(1, piece_size) + file; }

// Needs at least one record, because it calls front(). The leading byte times the target's step,
// plus 1, is the piece size: 0 gives single bytes, and 3 gives 292 bytes for file areas (step 97)
// and 88 for conferences (step 29). The 100 extra bytes are less than a record of either kind and
// must yield no entry. The record of nothing but 'x' has no NUL and must take the error stop.
std::vector<Seed> record_seeds(const std::vector<std::string>& records, const std::string& sample_records) {
    std::vector<Seed> seeds = {
        {"built", in_pieces(0, joined(records))},
        {"built_in_pieces", in_pieces(3, joined(records) + std::string(100, 'x'))},
        {"one_record", in_pieces(1, records.front())},
        {"no_terminator", in_pieces(0, std::string(records.front().size(), 'x'))},
    };
    if (!sample_records.empty()) seeds.push_back({"sample", in_pieces(5, sample_records)});
    return seeds;
}

// Dropping the trailing NULs keeps the run seeds small. whole_record puts them back only when the
// fill byte is NUL, so a seed made from these leads must leave fill_ff unset to get the same
// records.
std::vector<std::string> record_leads(const std::vector<std::string>& records) {
    std::vector<std::string> leads;
    for (const std::string& record : records) leads.push_back(leading_bytes(record));
    return leads;
}

// Drops a tail shorter than one record: 600 bytes at size 256 give two records, and the last 88
// are left out. A size of 0 would loop forever.
std::vector<std::string> records_of(const std::string& file, std::size_t size) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at + size <= file.size(); at += size) records.push_back(file.substr(at, size));
    return records;
}

// The variants are copies of the small tree with a few members changed. The configurations start
// at the BBS's name, as the root is not part of the encoded tree.
std::vector<Seed> run_seeds(const fs::path& sample) {
    RunTree small;
    small.switches = "/D";
    small.configuration = "\"Sky\"\r\n10\r\n20\r\n";
    small.colours = "Files\r\nMessages\r\nDoors\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n";
    small.areas = record_leads(sample_areas());
    small.conferences = record_leads(sample_conferences());
    small.doors = "DOORS\r\n1,Trade Wars,TW.BAT,10\r\n2,Lord,LORD.BAT,-5\r\n3,Chess,C.BAT,50\r\n";

    std::vector<Seed> seeds;
    seeds.push_back({"small", encode_run_tree(small)});
    RunTree sorted = small;
    sorted.switches = "/sfr/smn /d /p";
    sorted.flags |= with_old_menus;
    seeds.push_back({"sorted_preview_old_menus", encode_run_tree(sorted)});
    // Plain assignment here, not |=, also clears with_colours and with_doors, so this tree has
    // neither ZEDAR.CLR nor DOORS.MNU. The missing-directories tree below does the same.
    RunTree empty = small;
    empty.flags = with_partial_record;
    empty.areas.clear();
    empty.conferences.clear();
    empty.configuration = "Empty\r\n-5,7,32767,-32768";
    seeds.push_back({"empty_lists", encode_run_tree(empty)});
    // "Sky", a blank and 75 characters make 79, one more than a title line takes.
    RunTree long_title = small;
    long_title.colours = std::string(75, 'T') + "\r\nM\r\nD\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n";
    long_title.flags |= with_old_menus;
    seeds.push_back({"title_too_long", encode_run_tree(long_title)});
    RunTree missing = small;
    missing.flags = without_display | without_mwork;
    seeds.push_back({"missing_directories", encode_run_tree(missing)});

    std::string areas = sample_file(sample, "BBS/MWORK/FAREA.DAT");
    std::string conferences = sample_file(sample, "BBS/MWORK/MCONF.DAT");
    std::string configuration = sample_file(sample, "ZEDAR.CFG");
    if (!areas.empty() && !conferences.empty() && !configuration.empty()) {
        // If the configuration has no LF, find gives npos, and adding 1 wraps to 0, so the whole
        // text is kept and substr does not throw.
        RunTree board;
        board.switches = "/SF /D /P";
        // The sample's first line names its root; the harness writes its own.
        board.configuration = configuration.substr(configuration.find('\n') + 1);
        board.colours = sample_file(sample, "ZEDAR.CLR");
        board.areas = record_leads(records_of(areas, 1280));
        board.conferences = record_leads(records_of(conferences, 256));
        board.doors = sample_file(sample, "BBS/NWORK/DOORS.MNU");
        seeds.push_back({"sample_board", encode_run_tree(board)});
    }
    return seeds;
}

}  // namespace
}  // namespace zedar::fuzzing

int main(int argc, char** argv) {
    using namespace zedar::fuzzing;
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_seed_corpus OUTPUT_DIR [SAMPLE_DIR]\n";
        return 2;
    }
    const fs::path out = argv[1];
    // An empty path makes sample_file return nothing, so the built seeds are still written and
    // just the sample ones are left out.
    const fs::path sample = argc == 3 ? fs::path(argv[2]) : fs::path();
    // The first failure ends the run with status 1, and the directories written before it stay.
    // Filesystem errors arrive here too, as they derive from std::exception.
    try {
        write_seeds(out / "text_fields", text_field_seeds());
        write_seeds(out / "system_config", configuration_seeds(sample));
        write_seeds(out / "colour_scheme", colour_seeds(sample));
        write_seeds(out / "doors", door_seeds(sample));
        write_seeds(out / "file_area_records",
                    record_seeds(sample_areas(), sample_file(sample, "BBS/MWORK/FAREA.DAT")));
        write_seeds(out / "conference_records",
                    record_seeds(sample_conferences(), sample_file(sample, "BBS/MWORK/MCONF.DAT")));
        write_seeds(out / "whole_run", run_seeds(sample));
    } catch (const std::exception& failure) {
        std::cerr << "make_seed_corpus: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
