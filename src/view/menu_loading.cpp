#include "view/menu_loading.hpp"

#include <array>
#include <cerrno>
#include <cstring>

#include "host/descriptors.hpp"
#include "host/host_files.hpp"
#include "view/screen_flow.hpp"

namespace zedar {
namespace {

const std::string binary_problem = "not a menu file: it holds NUL bytes, as binary files do";
const std::string long_line_problem =
    "not a menu file: it has a line longer than " + std::to_string(max_menu_line_bytes) + " bytes";
const std::string large_file_problem =
    "not a menu file: it is larger than " + std::to_string(max_menu_file_bytes / (1024 * 1024)) + " MiB";
const std::string no_code_problem = "not a menu file: it holds no @X colour code";
const std::string many_rows_problem =
    "not a menu file: it would fill more than " + std::to_string(max_menu_screen_rows) + " screen rows";

std::string shape_problem(std::string_view bytes) {
    return menu_screen_rows(bytes, 80) > max_menu_screen_rows ? many_rows_problem : std::string();
}

// Follows the checks across the blocks the file arrives in.
class MenuScan {
public:
    // The problem seen so far, or empty.
    const std::string& add(std::string_view block) {
        if (!problem_.empty()) {
            return problem_;
        }
        size_ += block.size();
        if (size_ > max_menu_file_bytes) {
            return problem_ = large_file_problem;
        }
        for (const char byte : block) {
            if (byte == '\0' && previous_ != ' ' && previous_ != '*') {
                return problem_ = binary_problem;
            }
            if (previous_ == '\r' && byte == '\n') {
                line_bytes_ = 0;  // the line ended before its CR, which was counted
            } else if (++line_bytes_ > max_menu_line_bytes + 1) {
                // Too long even if the last byte is a CR that starts the line end.
                return problem_ = long_line_problem;
            }
            if (previous_ == '@' && byte == 'X') {
                has_code_ = true;
            }
            previous_ = byte;
        }
        return problem_;
    }

    const std::string& finish() {
        // A CR at the very end ends no line: it belongs to the last one.
        if (problem_.empty() && line_bytes_ > max_menu_line_bytes) {
            problem_ = long_line_problem;
        }
        if (problem_.empty() && previous_ == '\0') {
            problem_ = binary_problem;
        }
        if (problem_.empty() && !has_code_) {
            problem_ = no_code_problem;
        }
        return problem_;
    }

private:
    std::string problem_;
    std::size_t size_ = 0;
    std::size_t line_bytes_ = 0;  // bytes of the line so far, a trailing CR included
    char previous_ = '\n';
    bool has_code_ = false;
};

std::string system_problem(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

std::string menu_problem(std::string_view bytes) {
    MenuScan scan;
    scan.add(bytes);
    const std::string& problem = scan.finish();
    return problem.empty() ? shape_problem(bytes) : problem;
}

MenuLoad load_menu_file(const std::filesystem::path& path) {
    MenuLoad load;
    // The open does not block: a FIFO without a writer would hang it.
    const ReadableFile file(path);
    if (!file.refusal().empty()) {
        load.problem = file.refusal();
        return load;
    }
    if (file.is_directory()) {
        load.problem = "is a directory, not a menu file";
        return load;
    }
    if (file.fd() < 0) {
        load.problem = system_problem("cannot open", file.error());
        return load;
    }
    MenuScan scan;
    std::array<char, 64 * 1024> block{};
    for (;;) {
        const std::ptrdiff_t count = read_some(file.fd(), block.data(), block.size());
        if (count < 0) {
            load.problem = system_problem("cannot read", errno);
            return load;
        }
        if (count == 0) {
            break;
        }
        const std::string_view bytes(block.data(), static_cast<std::size_t>(count));
        if (!scan.add(bytes).empty()) {
            load.problem = scan.finish();
            load.bytes.clear();
            return load;
        }
        load.bytes.append(bytes);
    }
    load.problem = scan.finish();
    if (load.ok()) {
        load.problem = shape_problem(load.bytes);
    }
    if (!load.ok()) {
        load.bytes.clear();
    }
    return load;
}

}  // namespace zedar
