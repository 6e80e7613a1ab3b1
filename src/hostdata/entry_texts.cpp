#include "hostdata/entry_texts.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/error_stop.hpp"

namespace zedar {
namespace {
constexpr std::size_t max_block_size = std::numeric_limits<std::uint32_t>::max();
}  // namespace

// A block of capacity bytes that begins with the texts of from.
EntryTexts EntryTexts::copy_of(const EntryTexts& from, std::size_t capacity) {
    EntryTexts copy;
    if (capacity == 0) return copy;
    if (capacity > max_block_size) error_stop("a list's texts would be longer than 4 GiB");
    copy.bytes_ = std::make_unique_for_overwrite<char[]>(capacity);
    if (from.size_ > 0) std::memcpy(copy.bytes_.get(), from.bytes_.get(), from.size_);
    copy.size_ = from.size_;
    copy.capacity_ = static_cast<std::uint32_t>(capacity);
    return copy;
}

EntryTexts::EntryTexts(const EntryTexts& other) : EntryTexts(copy_of(other, other.size_)) {}

EntryTexts::EntryTexts(EntryTexts&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

EntryTexts& EntryTexts::operator=(EntryTexts other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

void EntryTexts::reserve(std::size_t size) {
    if (size > capacity_) *this = copy_of(*this, size);
}

// Neither stop can happen with the host's lists (500 entries, texts cut from
// records or lines of a text file); a list made otherwise stops rather than
// lose a text.
void EntryTexts::put_growing(std::initializer_list<std::string_view> texts, Place* places) {
    std::size_t total = 0;
    for (std::string_view text : texts) {
        if (!fits(text)) error_stop("a text would be longer than 32767 bytes");
        total += text.size();
    }
    if (total > max_block_size - size_) error_stop("a list's texts would be longer than 4 GiB");
    // A larger block, the texts copied in before the old one goes: they may be views of it.
    EntryTexts grown =
        copy_of(*this, std::min(max_block_size, std::max<std::size_t>(2 * std::size_t{capacity_}, size_ + total)));
    for (std::string_view text : texts) *places++ = grown.append(text);
    *this = std::move(grown);
}

}  // namespace zedar
