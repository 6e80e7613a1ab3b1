#pragma once
// A BBS record file read front to back in large blocks, handed out one whole
// record at a time. The file is a plain run of fixed-size records with no
// header; bytes after the last whole record belong to no record and are
// ignored. Nothing beyond the record limit is asked of the source, so the
// records after it are never read at all.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <memory>

#include "base/error_stop.hpp"
#include "platform/byte_stream.hpp"

namespace zedar {

class FixedRecordReader {
public:
    FixedRecordReader(ByteSource& source, std::size_t record_size, std::size_t max_records);

    // The next whole record, valid until the next call; nothing after the
    // last whole record or after max_records records.
    std::optional<std::string_view> next_record() {
        if (filled_ - position_ < record_size_ && !fill_block()) return std::nullopt;
        std::string_view record(block_.get() + position_, record_size_);
        position_ += record_size_;
        return record;
    }

private:
    // Reads the next block; false when it holds no whole record.
    bool fill_block();

    ByteSource& source_;
    std::size_t record_size_;
    std::size_t bytes_left_;  // of the record limit, not yet asked of the source
    std::size_t block_size_;
    std::unique_ptr<char[]> block_;  // not zeroed: only filled bytes are read
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool source_ended_ = false;
};

// Every whole record of the source, up to the limit, made into an entry:
// fill_entry(record, entry) fills an entry made in place in the list. An
// error stop while filling one names its record ("record 3"), counted from 1
// as the BBS numbers its areas and conferences.
template <class Entry, class FillEntry>
std::vector<Entry> read_records(ByteSource& source, std::size_t record_size, std::size_t max_records,
                                FillEntry fill_entry) {
    FixedRecordReader reader(source, record_size, max_records);
    std::vector<Entry> entries;
    entries.reserve(max_records);
    while (auto record = reader.next_record()) {
        const auto record_name = [&] { return "record " + std::to_string(entries.size()); };
        Entry& entry = entries.emplace_back();
        naming_part(record_name, [&] { fill_entry(*record, entry); });
    }
    return entries;
}

}  // namespace zedar
