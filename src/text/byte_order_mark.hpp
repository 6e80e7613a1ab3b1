#pragma once
// The byte-order mark that Windows editors put at the start of a file
// saved as UTF-8. DOS reading knows nothing of it: in ZEDAR.CFG it becomes
// the first bytes of the BBS root directory, in ZEDAR.CLR of the file-area
// menu's title, and the mark itself cannot be seen in either. So a stop it
// causes says so.
#include <string>
#include <string_view>
#include <utility>

#include "base/error_stop.hpp"

namespace zedar {

inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

inline bool begins_with_byte_order_mark(std::string_view text) { return text.starts_with(byte_order_mark); }

// What a look at the board and the reason of a stop say of a mark that
// begins the file and became the start of the value.
inline std::string byte_order_mark_note(std::string_view file, std::string_view value) {
    return std::string(file) + " begins with a byte-order mark, the bytes EF BB BF that DOS reading takes for " +
           "text, read as the start of " + std::string(value) + ": save the file without one";
}

// Runs the steps after a value that begins with a file's mark: an error
// stop among them gets the note after its cause. Without a mark, the steps
// run as they are.
template <class Step>
decltype(auto) telling_byte_order_mark(bool marked, std::string_view file, std::string_view value, Step&& step) {
    if (!marked) return std::forward<Step>(step)();
    try {
        return std::forward<Step>(step)();
    } catch (ErrorStop& stop) {
        throw ErrorStop(std::move(stop.file), stop.cause + " (" + byte_order_mark_note(file, value) + ")");
    }
}

}  // namespace zedar
