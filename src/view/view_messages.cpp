/*
 * Reports problems under the program's name, at once or, while hold_ is set, kept in held_ until
 * release writes them in the order they came.
 */
#include "view/view_messages.hpp"

#include "pc/reasons.hpp"

namespace zedar {
namespace {

constexpr std::string_view program = "zedar-view";

}  // namespace

void ViewMessages::say(std::string_view subject, std::string_view problem) {
    // Set for held messages too, before they are written.
    any_ = true;
    std::string reason;
    if (!subject.empty()) {
        reason.append(subject).append(": ");
    }
    reason.append(problem);
    if (hold_) {
        held_.push_back(std::move(reason));
    } else {
        write_reason(program, reason);
    }
}

void ViewMessages::release() {
    // Messages said after this are written directly.
    hold_ = false;
    for (const auto& reason : held_) {
        write_reason(program, reason);
    }
    held_.clear();
}

}  // namespace zedar
