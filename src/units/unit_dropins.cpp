#include "units/unit_dropins.hpp"

#include <algorithm>

namespace zedar {
namespace {

// Every value in a unit file has its specifiers expanded: "%" stands as "%%".
std::string literal(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

std::string heading(std::string_view config_file) {
    return "# Made by zedar-generator from " + std::string(config_file) +
           " whenever systemd loads its units.\n"
           "# Change that file and run \"systemctl daemon-reload\"; changes here are lost.\n";
}

bool plain_word_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:=@").find(c) != std::string_view::npos;
}

std::string command_line(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) line += (line.empty() ? "" : " ") + exec_word(word);
    return line;
}

}  // namespace

std::string exec_word(std::string_view word) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), plain_word_byte)) return std::string(word);
    std::string out = "\"";
    for (char c : word) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '%' || c == '$') out += c;
        out += c;
    }
    return out + '"';
}

std::string service_dropin(const InstanceConfig& instance, const BoardPaths& board, std::string_view program,
                           const std::vector<std::string>& check, std::string_view config_file) {
    std::vector<std::string> run{std::string(program)};
    run.insert(run.end(), instance.switches.begin(), instance.switches.end());
    std::string text = heading(config_file);
    text += "[Unit]\nRequiresMountsFor=" + literal(instance.directory) + ' ' + literal(board.display) + "\n\n";
    text += "[Service]\nDynamicUser=no\nUser=" + instance.user + '\n';
    if (!instance.group.empty()) text += "Group=" + instance.group + '\n';
    text += "WorkingDirectory=" + literal(instance.directory) + '\n';
    // "-": a missing directory is no reason to refuse the sandbox; the run
    // then stops with its own reason, naming the DOS directory.
    text += "ReadWritePaths=-" + literal(board.display) + " -" + literal(board.mwork) + '\n';
    // "+": the look runs as root, outside the sandbox, as the generator
    // does; it reads the board as the account all the same.
    text += "ExecStartPre=+" + command_line(check) + '\n';
    text += "ExecStart=\nExecStart=" + command_line(run) + '\n';
    return text;
}

std::string path_dropin(const BoardPaths& board, std::string_view config_file) {
    std::string text = heading(config_file) + "[Path]\nPathChanged=\n";
    for (const auto& list : board.lists) text += "PathChanged=" + literal(list) + '\n';
    return text;
}

std::string plain_text(std::string_view reason) {
    std::string plain(reason);
    std::replace_if(plain.begin(), plain.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    return plain;
}

std::string problem_dropin(std::string_view reason, std::string_view config_file) {
    // The reason may quote the BBS tree's own bytes; the quoting stays closed.
    std::string value;
    for (char c : plain_text(reason)) {
        if (c == '\\' || c == '"') value += '\\';
        if (c == '%') value += '%';
        value += c;
    }
    // The template's condition names the file by the unit's instance, which
    // for a name a unit can't carry plainly is not the file's own name: the
    // generator read the file, so the start goes on to say what is wrong.
    return heading(config_file) + "[Unit]\nConditionPathExists=\n\n[Service]\nEnvironment=\"ZEDAR_UNIT_PROBLEM=" +
           value + "\"\n";
}

}  // namespace zedar
