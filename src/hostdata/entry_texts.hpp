#pragma once
// The names and network tags of one host list, end to end in one block of
// the list's own. The list's entries hold where their texts lie in it, not
// the texts, so a list of 500 entries fills a few pages of memory instead of
// fifty; every fresh page a run touches costs it time. The block may grow
// as texts are put in and the list may be copied, so an entry keeps
// offsets, never views.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/error_stop.hpp"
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

    void reserve(std::size_t size) { bytes_.reserve(size); }

    // Puts the texts one after the other, after those already in. They may
    // be views of this block itself.
    template <std::size_t count>
    std::array<Place, count> put(const std::array<std::string_view, count>& texts) {
        std::size_t total = 0;
        for (std::string_view text : texts) {
            // Neither stop can happen with the host's lists (500 entries,
            // texts cut from records or lines of a text file); a list made
            // otherwise stops rather than lose a text.
            if (text.size() > max_text_length) [[unlikely]]
                error_stop("a text would be longer than 32767 bytes");
            total += text.size();
        }
        if (total > std::numeric_limits<std::uint32_t>::max() - bytes_.size()) [[unlikely]]
            error_stop("a list's texts would be longer than 4 GiB");
        if (total <= bytes_.capacity() - bytes_.size()) return append(bytes_, texts);
        // A larger block, the texts copied in before the old one goes.
        std::string grown;
        grown.reserve(std::max(2 * bytes_.capacity(), bytes_.size() + total));
        grown.append(bytes_);
        const std::array<Place, count> places = append(grown, texts);
        bytes_.swap(grown);
        return places;
    }
    Place put(std::string_view text) { return put(std::array{text})[0]; }

    // The text that lies from offset on: valid until the next put.
    std::string_view at(std::uint32_t offset, std::size_t size) const { return {bytes_.data() + offset, size}; }
    std::string_view at(Place place) const { return at(place.offset, place.size); }

private:
    template <std::size_t count>
    static std::array<Place, count> append(std::string& block, const std::array<std::string_view, count>& texts) {
        std::array<Place, count> places;
        for (std::size_t i = 0; i < count; ++i) {
            places[i] = {static_cast<std::uint32_t>(block.size()), static_cast<std::uint16_t>(texts[i].size())};
            block.append(texts[i]);
        }
        return places;
    }

    std::string bytes_;
};

}  // namespace zedar
