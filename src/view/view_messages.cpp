#include "view/view_messages.hpp"

#include "host/descriptors.hpp"

namespace zedar {
namespace {

// Without a standard error there is nobody to tell: a failure is let go.
void write_error_line(const std::string& line) { write_all(2, line.data(), line.size()); }

}  // namespace

std::string printable_name(std::string_view name) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0x0F];
        } else {
            shown += c;
        }
    }
    return shown;
}

void ViewMessages::say(std::string_view subject, std::string_view problem) {
    any_ = true;
    std::string line = "zedar-view: ";
    if (!subject.empty()) {
        line += printable_name(subject) + ": ";
    }
    line += problem;
    line += '\n';
    if (hold_) {
        held_.push_back(std::move(line));
    } else {
        write_error_line(line);
    }
}

void ViewMessages::release() {
    hold_ = false;
    for (const auto& line : held_) {
        write_error_line(line);
    }
    held_.clear();
}

}  // namespace zedar
