#pragma once
// The text of an entry's name or network tag. The BBS's names are short, so
// each is held in a room of its own inside the entry and reading a list of
// 500 entries asks the heap for nothing; a longer one (a file-area name may
// run to 1273 bytes, a door's name to the text limit) is held on the heap.
// The menus and the orders take it as a std::string_view.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/text.hpp"

namespace zedar {

template <std::size_t Room>
class EntryText {
public:
    EntryText() = default;
    // From any text: a Text, a view, a literal.
    template <class Source>
        requires(std::is_convertible_v<const Source&, std::string_view> && !std::is_same_v<Source, EntryText>)
    EntryText(const Source& text) {
        assign(text);
    }
    template <class Source>
        requires(std::is_convertible_v<const Source&, std::string_view> && !std::is_same_v<Source, EntryText>)
    EntryText& operator=(const Source& text) {
        assign(text);
        return *this;
    }

    std::string_view view() const { return fits(size_) ? std::string_view(room_.data(), size_) : longer_; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // With any text: another entry's, a Text, a view, a literal.
    template <class Other>
        requires std::is_convertible_v<const Other&, std::string_view>
    friend bool operator==(const EntryText& a, const Other& b) {
        return a.view() == std::string_view(b);
    }

private:
    static constexpr bool fits(std::size_t size) { return size <= Room; }

    void assign(std::string_view text) {
        if (fits(text.size())) {
            // A text given from this room itself may overlap it.
            std::char_traits<char>::move(room_.data(), text.data(), text.size());
            longer_.clear();
        } else {
            longer_.assign(text);
        }
        size_ = text.size();
    }

    std::array<char, Room> room_{};
    std::size_t size_ = 0;
    Text longer_;  // holds the text only when it does not fit the room
};

}  // namespace zedar
