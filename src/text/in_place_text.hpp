#pragma once
// A text that an entry of the BBS's lists holds inside itself when it is as
// short as names and network tags are, so that a list of 500 of them is
// read, copied and freed without asking the allocator for each; a longer
// one gets bytes of its own. Like a Text it keeps where its bytes are, so
// that reading them needs no look at which of the two holds them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "text/text.hpp"

namespace zedar {

class InPlaceText {
public:
    // Far more than a menu's cell shows of a name (30 bytes at most), so
    // that a board's names seldom need the allocator even when they run long.
    static constexpr std::size_t room = 52;

    InPlaceText() = default;
    InPlaceText(std::string_view bytes) { assign(bytes); }
    InPlaceText(const char* bytes) : InPlaceText(std::string_view(bytes)) {}
    InPlaceText(const Text& bytes) : InPlaceText(std::string_view(bytes)) {}
    // A copy holds the bytes in its own place. A move copies too: the bytes
    // of a short text cannot be handed over, and a long one is rare.
    InPlaceText(const InPlaceText& other) { assign(other.view()); }
    InPlaceText& operator=(const InPlaceText& other) {
        if (this != &other) assign(other.view());
        return *this;
    }

    void assign(std::string_view bytes) {
        if (bytes.size() <= room) {
            std::copy(bytes.begin(), bytes.end(), in_place_.begin());
            data_ = in_place_.data();
            longer_.reset();
        } else {
            std::unique_ptr<char[]> longer(new char[bytes.size()]);
            std::copy(bytes.begin(), bytes.end(), longer.get());
            data_ = longer.get();
            longer_ = std::move(longer);
        }
        size_ = static_cast<std::uint32_t>(bytes.size());
    }

    std::string_view view() const { return {data_, size_}; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    friend bool operator==(const InPlaceText& a, const InPlaceText& b) { return a.view() == b.view(); }

private:
    std::array<char, room> in_place_;  // only its first size_ bytes are ever read
    std::uint32_t size_ = 0;
    const char* data_ = in_place_.data();  // in_place_, or longer_
    std::unique_ptr<char[]> longer_;
};

}  // namespace zedar
