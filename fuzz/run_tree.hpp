#pragma once
// A whole BBS tree as the bytes of one fuzz input, so that the fuzzer can
// grow boards the tests never thought of, and the seed corpus can be made
// from the sample board and the tests' fixtures.
//
// Layout: one byte of flags, then the sections below, each ended by the
// section mark "\n=#=\n" (the last one may run to the end):
//
//   switches        the command line, one argument
//   configuration   ZEDAR.CFG after its first value: the harness always
//                   writes the BBS root itself, so that the run can only
//                   ever reach the temporary tree
//   colours         ZEDAR.CLR
//   file areas      records of MWORK\FAREA.DAT, each ended by "\n-#-\n":
//                   its leading bytes, cut to 1280 and filled up with the
//                   fill byte (NUL, or 0FFh with fill_ff so that a name
//                   lacks its terminator)
//   conferences     records of MWORK\MCONF.DAT, the same way, 256 bytes
//   doors           NWORK\DOORS.MNU
//
// An empty record section leaves the file out (the run creates it empty).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zedar::fuzzing {

inline constexpr std::string_view section_mark = "\n=#=\n";
inline constexpr std::string_view record_mark = "\n-#-\n";

enum RunTreeFlag : std::uint8_t {
    with_colours = 1,          // ZEDAR.CLR exists
    with_doors = 2,            // NWORK\DOORS.MNU exists
    without_mwork = 4,         // no MWORK directory
    without_display = 8,       // no DISPLAY directory
    fill_ff = 16,              // records are filled with 0FFh, not NUL
    with_old_menus = 32,       // every menu the run may write exists already
    with_partial_record = 64,  // 100 bytes of a record after the last whole one
    without_configuration = 128,
};

struct RunTree {
    std::uint8_t flags = with_colours | with_doors;
    std::string switches;
    std::string configuration;
    std::string colours;
    std::vector<std::string> areas;
    std::vector<std::string> conferences;
    std::string doors;
};

namespace run_tree_detail {

inline std::vector<std::string> split(std::string_view bytes, std::string_view mark) {
    std::vector<std::string> parts;
    for (;;) {
        std::size_t end = bytes.find(mark);
        parts.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) return parts;
        bytes.remove_prefix(end + mark.size());
    }
}

inline std::vector<std::string> records(const std::string& section) {
    if (section.empty()) return {};
    std::vector<std::string> parts = split(section, record_mark);
    if (parts.back().empty()) parts.pop_back();
    return parts;
}

}  // namespace run_tree_detail

inline RunTree decode_run_tree(std::string_view bytes) {
    RunTree tree;
    if (bytes.empty()) return tree;
    tree.flags = static_cast<std::uint8_t>(bytes[0]);
    std::vector<std::string> sections = run_tree_detail::split(bytes.substr(1), section_mark);
    sections.resize(6);
    tree.switches = sections[0];
    tree.configuration = sections[1];
    tree.colours = sections[2];
    tree.areas = run_tree_detail::records(sections[3]);
    tree.conferences = run_tree_detail::records(sections[4]);
    tree.doors = sections[5];
    return tree;
}

inline std::string encode_run_tree(const RunTree& tree) {
    std::string bytes(1, static_cast<char>(tree.flags));
    auto section = [&bytes](std::string_view text) {
        bytes += text;
        bytes += section_mark;
    };
    auto record_section = [&](const std::vector<std::string>& records) {
        std::string text;
        for (const std::string& record : records) text += record + std::string(record_mark);
        section(text);
    };
    section(tree.switches);
    section(tree.configuration);
    section(tree.colours);
    record_section(tree.areas);
    record_section(tree.conferences);
    bytes += tree.doors;
    return bytes;
}

// A record as the file holds it: the leading bytes, cut or filled up.
inline std::string whole_record(const std::string& leading, std::size_t size, char fill) {
    std::string record = leading.substr(0, size);
    record.resize(size, fill);
    return record;
}

// The shortest leading bytes that give the record back when filled with NUL.
inline std::string leading_bytes(std::string_view record) {
    std::size_t last = record.find_last_not_of('\0');
    return std::string(record.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace zedar::fuzzing
