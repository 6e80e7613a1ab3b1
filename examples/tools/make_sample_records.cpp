// Builds the sample board's binary record files from their readable lists:
//   make_sample_records areas file-areas.txt FAREA.DAT
//   make_sample_records conferences conferences.txt MCONF.DAT
// Each line holds the fields separated by "|"; lines starting with "#" are
// comments. Numbers go into the records low byte first, texts end in a NUL.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Removes blanks at both ends but keeps those inside, so "  a b " gives "a b". Tabs stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '|');) fields.push_back(trimmed(field));
    // getline yields no field after a final separator: "5|1|" gives two from the loop, and the
    // empty third is added here.
    if (!line.empty() && line.back() == '|') fields.emplace_back();
    return fields;
}

void put_int16(std::string& record, std::size_t offset, const std::string& number) {
    // The cast keeps the low 16 bits, so -1 is stored as FF FF and 300 as 2C 01. Text that doesn't
    // start with a number makes stoi throw.
    auto value = static_cast<std::uint16_t>(std::stoi(number));
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>(value >> 8);
}

void put_text(std::string& record, std::size_t offset, const std::string& text) {
    // Writes no NUL itself: the record is zero-filled beforehand. The text must end before the
    // record does, or the record grows and shifts those after it.
    record.replace(offset, text.size(), text);
}

std::string area_record(const std::vector<std::string>& f) {
    std::string record(1280, '\0');
    // Offsets count from 0. at() throws when a line has too few fields, instead of reading past
    // the end.
    put_int16(record, 0, f.at(0));
    record[2] = static_cast<char>(std::stoi(f.at(1)));
    put_int16(record, 4, f.at(2));
    put_text(record, 6, f.at(3));
    return record;
}

std::string conference_record(const std::vector<std::string>& f) {
    std::string record(256, '\0');
    // The list's field order differs from the record's: the second, third and fourth fields go to
    // offsets 16, 14 and 10.
    put_int16(record, 0, f.at(0));
    put_int16(record, 16, f.at(1));
    put_int16(record, 14, f.at(2));
    put_int16(record, 10, f.at(3));
    // At most 40 bytes fill offsets 20 to 59, so offset 60 stays NUL and separates this text from
    // the one at 61.
    put_text(record, 20, f.at(4).substr(0, 40));
    // The sixth field may be left out; its place then stays zero.
    put_text(record, 61, f.size() > 5 ? f.at(5) : "");
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_sample_records areas|conferences LIST RECORDS\n";
        return 2;
    }
    std::string kind = argv[1];
    std::ifstream list(argv[2]);
    std::ofstream records(argv[3], std::ios::binary | std::ios::trunc);
    if (!list || !records) {
        std::cerr << "make_sample_records: cannot open " << argv[2] << " or " << argv[3] << "\n";
        return 1;
    }
    for (std::string line; std::getline(list, line);) {
        // Lists with CRLF line ends would otherwise leave a '\r' in the last field, as trimmed
        // removes blanks alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The blank test comes first, so line[0] exists when it is read. A "#" after leading
        // blanks does not start a comment.
        if (trimmed(line).empty() || line[0] == '#') continue;
        std::vector<std::string> fields = fields_of(line);
        records << (kind == "areas" ? area_record(fields) : conference_record(fields));
    }
    // Flushing before the result is chosen lets a failed write show in the exit status.
    return records.flush() ? 0 : 1;
}
