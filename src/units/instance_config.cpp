/*
 * Parses the "name=value" text of an instance into an InstanceConfig. parse_instance_config cuts
 * the text into numbered lines and feeds them to a ConfigReader, which stores good values and
 * gathers problems without stopping. finish comes after the last line, since only then can a
 * missing setting be told; it returns the configuration or raises one error stop with all the
 * problems. unit_path and read_switches serve the checks and can be called on their own.
 */
#include "units/instance_config.hpp"

#include <algorithm>
#include <set>

#include "base/error_stop.hpp"

namespace zedar {
namespace {

// The carriage return counts as a blank, so a file with CRLF line ends reads the same.
constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // In " bbs\r" the first kept byte is at 1 and the last at 3, which gives a length of 3. The
    // last search can't fail once the first has found something.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Holds whether char is signed or not: a byte from 0x80 up is either negative and fails the first
// test, or too large for the second.
bool plain_byte(char c) { return c > ' ' && c < 0x7F; }

// User and group names as useradd makes them, or a number.
bool account_name(std::string_view name) {
    if (name.empty() || name.size() > 32 || name.front() == '-' || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// A number made only of zeros, "0" or "000", is root's as well. An empty name would also pass as
// root, so account_name must have refused it first.
bool is_root(std::string_view name) { return name == "root" || name.find_first_not_of('0') == std::string_view::npos; }

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(blanks, at)) != std::string_view::npos) {
        // The last word has no blank after it; the npos is cut down to the text's size, where the
        // next search finds nothing and the loop ends. There is no quoting, so a word never holds
        // a blank.
        const auto end = std::min(text.find_first_of(blanks, at), text.size());
        found.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

// A '#' after a value, past a blank: a comment in most files, but part of
// the value in systemd's own, whose style this file follows. Neither
// reading is taken silently; the line is refused, saying where a comment
// goes.
bool holds_trailing_comment(std::string_view value) {
    // In "bbs # owner" the mark is at 4 with a blank before it, so the line is refused; in
    // "/srv/bbs#2" the byte before it is an 's', and the '#' stays in the value.
    const auto mark = value.find('#');
    return mark != std::string_view::npos && mark > 0 && blanks.find(value[mark - 1]) != std::string_view::npos;
}

// Reads every line, keeping each problem found, so that one look at the
// reason shows all there is to mend.
class ConfigReader {
public:
    explicit ConfigReader(std::string_view file_name) : file_name_(file_name) { config_.file = file_name; }

    void take_line(std::string_view line, int number) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#') return;
        // The first '=' divides the line; later ones belong to the value.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return problem(number, "no '=' in it");
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (holds_trailing_comment(value)) {
            given_.insert(std::string(name));  // it is there, if not to be taken
            return problem(number, "a comment after a value (a '#' after a blank): put it on a line of its own");
        }
        if (name == "directory") {
            // The cleaned spelling is what gets stored, "/srv/bbs" for "/srv//bbs/"; an empty
            // result means the path was refused.
            const std::string path = unit_path(value);
            take(name, config_.directory, path,
                 path.empty() ? "directory= must be an absolute path without '..', blanks, quotes or backslashes" : "",
                 number);
        } else if (name == "switches") {
            // take stores a single string, so the raw text goes to switches_ and the words are set
            // apart from it. They are set even when take refuses the line, which does no harm: a
            // recorded problem keeps finish from returning config_.
            std::vector<std::string> found = words(value);
            take(name, switches_, std::string(value), switches_problem(found), number);
            config_.switches = std::move(found);
        } else if (name == "user" || name == "group") {
            take(name, name == "user" ? config_.user : config_.group, std::string(value), account_problem(name, value),
                 number);
        } else {
            problem(number, "unknown name '" + std::string(name) + "' (known: directory, switches, user, group)");
        }
    }

    InstanceConfig finish() {
        // given_ also holds settings whose value was refused, so a bad user= line is reported for
        // its value and not as missing too.
        if (!given_.contains("directory")) problems_.push_back("no directory= line: where is ZEDAR.CFG?");
        if (!given_.contains("user")) problems_.push_back("no user= line: which account owns the BBS?");
        if (problems_.empty()) return config_;
        std::string all;
        for (const std::string& each : problems_) all += (all.empty() ? "" : "; ") + each;
        error_stop(file_name_, all);
    }

private:
    void problem(int number, const std::string& cause) {
        problems_.push_back("line " + std::to_string(number) + ": " + cause);
    }

    // A setting's value, unless it was given before or cause says what is
    // wrong with it.
    void take(std::string_view name, std::string& field, std::string value, const std::string& cause, int number) {
        // The name is recorded before its value is judged, so a second line is a repeat even when
        // the first was refused, and can't quietly replace it.
        if (!given_.insert(std::string(name)).second) return problem(number, std::string(name) + "= given twice");
        if (!cause.empty()) return problem(number, cause);
        field = std::move(value);
    }

    static std::string switches_problem(const std::vector<std::string>& found) {
        for (const auto& word : found)
            if (!std::all_of(word.begin(), word.end(), plain_byte))
                return "switches= holds a byte that is no printable ASCII";
        // The program's own reader decides whether /P is on, so any spelling it accepts is caught
        // here. The byte check comes first, so it sees only printable ASCII.
        if (read_switches(found).preview)
            return "/P draws the menus on a terminal, and a unit has none: take it out of switches=";
        return {};
    }

    static std::string account_problem(std::string_view name, std::string_view value) {
        if (!account_name(value)) return std::string(name) + "= must be an account name or number";
        if (is_root(value))
            return std::string(name) + "=" + std::string(value) +
                   ": the unit never runs as root, so name the account that owns the BBS";
        return {};
    }

    // A view, not a copy: the caller's file name must outlive the reader.
    std::string_view file_name_;
    InstanceConfig config_;
    std::string switches_;
    std::set<std::string, std::less<>> given_;
    std::vector<std::string> problems_;
};

}  // namespace

InstanceConfig parse_instance_config(std::string_view text, std::string_view file_name) {
    ConfigReader reader(file_name);
    int number = 0;
    std::size_t at = 0;
    // With "<=" an empty text still counts as one line, and a final newline yields an empty last
    // line, which take_line skips. For "a\nb" the lines start at 0 and 2, and at ends as 4, past
    // the size of 3.
    while (at <= text.size()) {
        const auto end = std::min(text.find('\n', at), text.size());
        reader.take_line(text.substr(at, end - at), ++number);
        at = end + 1;
    }
    return reader.finish();
}

std::string unit_path(std::string_view path) {
    if (path.empty() || path.front() != '/') return {};
    if (!std::all_of(path.begin(), path.end(), [](char c) { return plain_byte(c) && c != '"' && c != '\'' && c != '\\'; }))
        return {};
    std::string normal;
    std::size_t at = 0;
    while (at < path.size()) {
        const auto end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        // Refused, not resolved: where a directory is a symbolic link, dropping it together with
        // the ".." could name another place.
        if (part == "..") return {};
        // Empty parts come from doubled or leading slashes; skipping them and "." turns
        // "/srv//./bbs" into "/srv/bbs".
        if (!part.empty() && part != ".") {
            normal += '/';
            normal += part;
        }
        at = end + 1;
    }
    // "/" and "/./" leave no parts at all, and both mean the root directory.
    return normal.empty() ? "/" : normal;
}

Switches read_switches(const std::vector<std::string>& words) {
    // The first entry stands where a command line has the program's name, so the words begin at
    // index 1.
    std::vector<const char*> argv{"zedar"};
    for (const auto& word : words) argv.push_back(word.c_str());
    // Two arguments select the overload that takes a count and an array, so this is no recursion.
    // The pointers belong to words, which must stay unchanged during the call.
    return read_switches(static_cast<int>(argv.size()), argv.data());
}

}  // namespace zedar
