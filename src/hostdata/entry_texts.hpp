#pragma once
// The names and network tags of one host list, end to end in one block of
// the list's own. The list's entries hold where their texts lie in it, not
// the texts, so a list of 500 entries fills a few pages of memory instead of
// fifty; every fresh page a run touches costs it time. The block may grow
// as texts are put in and the list may be copied, so an entry keeps
// offsets, never views.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "text/text.hpp"

namespace zedar {

class EntryTexts {
public:
    // Where a text lies in the block. A text is at most max_text_length
    // bytes, so its size fits 16 bits.
    struct Place {
        std::uint32_t offset;
        std::uint16_t size;
    };

    EntryTexts() = default;
    EntryTexts(const EntryTexts& other);
    EntryTexts(EntryTexts&& other) noexcept;
    EntryTexts& operator=(EntryTexts other) noexcept;

    // Room for size bytes in all, taken but not touched.
    void reserve(std::size_t size);

    // Puts a text, or two one after the other, after those already in.
    // They may be views of this block itself.
    Place put(std::string_view text) {
        if (fits(text) && text.size() <= room()) [[likely]]
            return append(text);
        Place place;
        put_growing({text}, &place);
        return place;
    }
    std::array<Place, 2> put(std::string_view first, std::string_view second) {
        if (fits(first) && fits(second) && first.size() + second.size() <= room()) [[likely]]
            return {append(first), append(second)};
        std::array<Place, 2> places;
        put_growing({first, second}, places.data());
        return places;
    }

    // The block's first byte, where offsets count from.
    const char* data() const { return bytes_.get(); }

private:
    static bool fits(std::string_view text) { return text.size() <= max_text_length; }
    std::size_t room() const { return capacity_ - size_; }
    // A text that fits the room.
    Place append(std::string_view text) {
        const Place place{size_, static_cast<std::uint16_t>(text.size())};
        if (!text.empty()) std::memcpy(bytes_.get() + size_, text.data(), text.size());
        size_ += static_cast<std::uint32_t>(text.size());
        return place;
    }
    static EntryTexts copy_of(const EntryTexts& from, std::size_t capacity);
    // Puts texts that do not fit the room, or stops the run.
    void put_growing(std::initializer_list<std::string_view> texts, Place* places);

    std::unique_ptr<char[]> bytes_;  // not zeroed: only the bytes put in are read
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace zedar
