/*
 * Finds the compiled terminfo entry for a terminal name and reads from it whether the cursor can
 * be addressed. terminfo_directories turns the environment into an ordered search list, and
 * terminal_places_cursor walks such a list, trying two subdirectory names in each directory. The
 * first file that parses as an entry decides; one that cannot be opened or parsed passes the
 * search on to the next place.
 */
#include "pc/terminal_type.hpp"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace zedar {
namespace {

constexpr std::size_t cursor_address_index = 10;  // "cup" among the string capabilities
constexpr std::size_t largest_entry = 1 << 16;    // compiled entries hold a few kilobytes

const std::vector<std::filesystem::path> system_directories = {"/etc/terminfo", "/lib/terminfo",
                                                               "/usr/share/terminfo"};

std::optional<std::string> read_entry(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(largest_entry);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer leaves the stream in a failed state, so the count of bytes
    // read, not the state, gives the length.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The casts to unsigned char keep bytes above 0x7F from being sign-extended. Bytes 1A 01 give
// 0x011A, which is octal 0432.
std::optional<std::size_t> little_endian_short(const std::string& bytes, std::size_t at) {
    if (at + 2 > bytes.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// Whether a compiled entry (the legacy format with 16-bit numbers or the one
// with 32-bit numbers) has cursor addressing; nothing when it is no entry.
std::optional<bool> entry_places_cursor(const std::string& bytes) {
    const auto magic = little_endian_short(bytes, 0);
    const auto names = little_endian_short(bytes, 2);
    const auto booleans = little_endian_short(bytes, 4);
    const auto numbers = little_endian_short(bytes, 6);
    const auto strings = little_endian_short(bytes, 8);
    if (!magic || !names || !booleans || !numbers || !strings || (*magic != 0432 && *magic != 01036)) {
        return std::nullopt;
    }
    const std::size_t number_size = *magic == 0432 ? 2 : 4;
    // Six 16-bit header fields take 12 bytes, then come names, booleans, numbers and string
    // offsets. With 15 name bytes, 20 booleans and 10 two-byte numbers, 47 is rounded to 48, the
    // offsets start at 68 and the one wanted is at 88.
    std::size_t offsets = 12 + *names + *booleans;
    offsets += offsets % 2;  // the numbers start on an even byte
    offsets += *numbers * number_size;
    // A table that ends before this index lacks the capability: a definite no, unlike a truncated
    // file, which gives no answer.
    if (*strings <= cursor_address_index) {
        return false;
    }
    const auto offset = little_endian_short(bytes, offsets + 2 * cursor_address_index);
    if (!offset) {
        return std::nullopt;
    }
    return *offset < 0xFFFE;  // 0xFFFF absent, 0xFFFE cancelled
}

}  // namespace

std::vector<std::filesystem::path> terminfo_directories() {
    std::vector<std::filesystem::path> directories;
    if (const char* terminfo = std::getenv("TERMINFO"); terminfo && *terminfo) {
        directories.emplace_back(terminfo);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        directories.push_back(std::filesystem::path(home) / ".terminfo");
    }
    if (const char* list = std::getenv("TERMINFO_DIRS"); list && *list) {
        std::string_view rest(list);
        while (true) {
            const std::size_t colon = rest.find(':');
            const std::string_view part = rest.substr(0, colon);
            // A leading, trailing or doubled colon gives an empty part: "/a::/b" yields /a, the
            // system directories, /b, and then the system directories again from below.
            if (part.empty()) {
                directories.insert(directories.end(), system_directories.begin(), system_directories.end());
            } else {
                directories.emplace_back(part);
            }
            if (colon == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(colon + 1);
        }
    }
    directories.insert(directories.end(), system_directories.begin(), system_directories.end());
    return directories;
}

bool terminal_places_cursor(std::string_view term, const std::vector<std::filesystem::path>& directories) {
    if (term.empty() || term == "dumb" || term == "unknown") {
        return false;
    }
    // A name that would leave the directory is no terminal's name.
    if (term.find('/') != std::string_view::npos || term == "." || term == "..") {
        return true;
    }
    constexpr char hex[] = "0123456789abcdef";
    const auto first = static_cast<unsigned char>(term.front());
    const std::string letter(1, term.front());
    // Entries lie under the name's first character or its hex code: "xterm" is tried as x/xterm,
    // then 78/xterm. The index needs the unsigned value, and front() needs the check for an empty
    // name above.
    const std::string code = {hex[first >> 4], hex[first & 0x0F]};
    for (const auto& directory : directories) {
        for (const std::string& bucket : {letter, code}) {
            if (const auto entry = read_entry(directory / bucket / std::string(term))) {
                if (const auto places = entry_places_cursor(*entry)) {
                    return *places;
                }
            }
        }
    }
    return true;
}

}  // namespace zedar
