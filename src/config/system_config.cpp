/*
 * Reads the BBS root directory, the BBS name and then the security levels, in that fixed order,
 * from the open file that the search supplies. With findings, the same reading also notes what it
 * passes over, and the resulting configuration is the same.
 */
#include "config/system_config.hpp"

#include "text/byte_order_mark.hpp"
#include "text/number_scan.hpp"
#include "text/text_files.hpp"

namespace zedar {
namespace {

constexpr const char* file_name = "ZEDAR.CFG";

std::string at_line(const InputTextFile& file) { return "line " + std::to_string(file.line_number()); }

// A level that is no number is level 0 to the run; a look says so.
void note_level(const InputTextFile& file, const Text& written, Findings& findings) {
    if (written.empty())
        findings.note(file_name, at_line(file), "a blank line, read as one more security level, 0");
    else if (!scan_number(written, false).has_digits)
        findings.note(file_name, at_line(file), "the security level \"" + written + "\" is no number, read as 0");
}

}  // namespace

std::optional<SystemConfig> read_system_config(Findings* findings) {
    // Opened by the name the search found: on a host that tells letter case
    // apart, a directory called ZEDAR.CFG may stand beside a zedar.cfg.
    return read_found_text_file(
        file_name, [findings](InputTextFile& file) { return read_system_config(file, findings); }, findings);
}

SystemConfig read_system_config(InputTextFile& file, Findings* findings) {
    SystemConfig config;
    config.base_path = read_field(file, "the BBS root directory");
    if (findings && begins_with_byte_order_mark(config.base_path))
        findings->note(file_name, "line 1", byte_order_mark_note(file_name, "the BBS root directory"));
    config.system_name = read_field(file, "the BBS name");
    if (config.base_path.empty() || config.base_path.back() != '\\') append_text(config.base_path, "\\");
    Text written;
    while (!at_end(file) && config.security_levels.size() < max_security_levels) {
        // Taken before the push, so the first level is number 1 in an error's reason.
        const int number = static_cast<int>(config.security_levels.size()) + 1;
        // The level's text is asked for only with findings, the one case in which note_level uses
        // it.
        config.security_levels.push_back(
            read_field_integer(file, {"security level ", number}, findings ? &written : nullptr));
        if (findings) note_level(file, written, *findings);
    }
    if (!findings) return config;
    // The loop ends at the end of the file or at the limit, so input left over here means that the
    // limit stopped it.
    if (config.security_levels.empty())
        findings->note(file_name, {}, "no security level after the BBS name: no menu is written");
    else if (!at_end(file))
        findings->note(file_name, "after " + at_line(file),
                       "more than 20 security levels: the levels after the 20th are not read");
    return config;
}

}  // namespace zedar
