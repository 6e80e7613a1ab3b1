#include "view/view_messages.hpp"

#include <unistd.h>

#include <cerrno>

namespace zedar {
namespace {

void write_error_line(const std::string& line) {
    std::string_view rest(line);
    while (!rest.empty()) {
        const ssize_t count = ::write(2, rest.data(), rest.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;  // no standard error: nobody to tell
        }
        rest.remove_prefix(static_cast<std::size_t>(count));
    }
}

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
