#include "menus/menu_cell.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace zedar {

MenuCell& MenuCell::operator=(const MenuCell& other) {
    if (this == &other) return *this;
    std::memcpy(texts_.data(), other.texts_.data(), other.used_);
    used_ = other.used_;
    count_ = other.count_;
    file_size_ = other.file_size_;
    // The copied views move over to this cell's own texts.
    const auto moved = [&](std::string_view text) {
        return std::string_view(texts_.data() + (text.data() - other.texts_.data()), text.size());
    };
    for (std::size_t k = 0; k < count_; ++k)
        pieces_[k] = {other.pieces_[k].colour, moved(other.pieces_[k].file_text), moved(other.pieces_[k].screen_text)};
    return *this;
}

// The lead, the text cut to fit and blanks up to the width, kept in the cell.
std::string_view MenuCell::keep(std::string_view lead, std::string_view text, std::size_t width) {
    assert(used_ + std::max(width, lead.size()) <= max_cell_text);
    char* const start = texts_.data() + used_;
    const std::size_t lead_size = std::min(lead.size(), width);
    const std::size_t text_size = std::min(text.size(), width - lead_size);
    std::memcpy(start, lead.data(), lead_size);
    std::memcpy(start + lead_size, text.data(), text_size);
    std::memset(start + lead_size + text_size, ' ', width - lead_size - text_size);
    used_ += width;
    return {start, width};
}

void MenuCell::add(const ColourCode* colour, std::string_view text) {
    assert(count_ < max_pieces);
    const std::string_view kept = keep(text, {}, text.size());
    pieces_[count_++] = {colour, kept, kept};
    file_size_ += (colour ? colour->size() : 0) + kept.size();
}

void MenuCell::add_field(const ColourCode* colour, std::string_view lead, std::string_view text, std::size_t width,
                         std::size_t screen_characters) {
    assert(count_ < max_pieces);
    const std::string_view file_text = keep(lead, text, width);
    const bool screen_shows_less = screen_characters < text.size() && lead.size() + screen_characters < width;
    const std::string_view screen_text =
        screen_shows_less ? keep(lead, text.substr(0, screen_characters), width) : file_text;
    pieces_[count_++] = {colour, file_text, screen_text};
    file_size_ += (colour ? colour->size() : 0) + file_text.size();
}

void MenuCell::add_blanks(const ColourCode* colour, std::size_t width) { add_field(colour, {}, {}, width); }

char* MenuCell::put_file_bytes(char* out) const {
    for (std::size_t k = 0; k < count_; ++k) {
        if (const ColourCode* colour = pieces_[k].colour) {
            std::memcpy(out, colour->data(), colour->size());
            out += colour->size();
        }
        std::memcpy(out, pieces_[k].file_text.data(), pieces_[k].file_text.size());
        out += pieces_[k].file_text.size();
    }
    return out;
}

}  // namespace zedar
