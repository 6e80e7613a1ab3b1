#pragma once
// A host list: its entries in file order, each held as its numbers and the
// places of its texts in the list's one block of texts (see entry_texts.hpp).
// Indexing gives an entry as the menus and the orders read it, with its
// texts as views of the block: they stay valid while the list lives and
// takes no new entry.
//
// Held is an entry's held form: Held::hold(entry, texts) puts an entry's
// texts in the block and gives its held form, held.view(texts.data()) gives
// the entry back, and Held::text_room is the room in the block an entry's
// texts are given before the block must grow.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "hostdata/entry_texts.hpp"

namespace zedar {

template <class Held>
class EntryList {
public:
    using Entry = decltype(std::declval<const Held&>().view(std::declval<const char*>()));

    // Valid, as the entries it gives, while the list takes no new entry.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        const_iterator() = default;
        const_iterator(const Held* held, const char* texts) : held_(held), texts_(texts) {}
        const Entry operator*() const { return held_->view(texts_); }
        const_iterator& operator++() {
            ++held_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++held_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return held_ == other.held_; }

    private:
        const Held* held_ = nullptr;
        const char* texts_ = nullptr;
    };

    EntryList() = default;
    EntryList(std::initializer_list<Entry> entries) {
        reserve(entries.size());
        for (const Entry& entry : entries) push_back(entry);
    }

    // Room for count entries whose texts are as long as boards make them.
    void reserve(std::size_t count) {
        held_.reserve(count);
        texts_.reserve(count * Held::text_room);
    }
    // Copies the entry's texts into the block.
    void push_back(const Entry& entry) { held_.push_back(Held::hold(entry, texts_)); }
    // The entry at index given anew; its old texts stay in the block unused.
    void set(std::size_t index, const Entry& entry) { held_.at(index) = Held::hold(entry, texts_); }
    // For a reader whose texts must go to the block before the rest of the entry is read.
    EntryTexts& texts() { return texts_; }
    void push_back(const Held& held) { held_.push_back(held); }
    // The texts of entries taken off stay in the block unused.
    void pop_back() { held_.pop_back(); }
    // Entries added are as made by Entry{}, with empty texts.
    void resize(std::size_t count) { held_.resize(count, Held::hold(Entry{}, texts_)); }
    void clear() {
        held_.clear();
        texts_ = EntryTexts();
    }

    std::size_t size() const { return held_.size(); }
    bool empty() const { return held_.empty(); }
    const Entry operator[](std::size_t index) const { return held_[index].view(texts_.data()); }
    const Entry at(std::size_t index) const { return held_.at(index).view(texts_.data()); }
    const Entry front() const { return (*this)[0]; }
    const Entry back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {held_.data(), texts_.data()}; }
    const_iterator end() const { return {held_.data() + held_.size(), texts_.data()}; }

private:
    std::vector<Held> held_;
    EntryTexts texts_;
};

}  // namespace zedar
