#pragma once
// A BBS record file read front to back in large blocks, handed out one whole
// record at a time. The file is a plain run of fixed-size records with no
// header; bytes after the last whole record belong to no record and are
// ignored. Nothing beyond the record limit is asked of the source, so the
// records after it are never read at all.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/error_stop.hpp"
#include "base/findings.hpp"
#include "host/byte_stream.hpp"
#include "host/host_files.hpp"

namespace zedar {

class FixedRecordReader {
public:
    FixedRecordReader(ByteSource& source, std::size_t record_size, std::size_t max_records);

    // The next whole record, valid until the next call; nothing after the
    // last whole record or after max_records records.
    std::optional<std::string_view> next_record() {
        // Once the source has ended, what is left of the block is a
        // part-record, kept for a look to count.
        if (filled_ - position_ < record_size_ && (source_ended_ || !fill_block())) return std::nullopt;
        std::string_view record(block_.get() + position_, record_size_);
        position_ += record_size_;
        return record;
    }

    // For a look at the board, once next_record has given nothing: the
    // bytes the reading left, read to the end of the source and counted
    // (a part-record, the records past the limit).
    std::size_t count_unread_bytes();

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

// What a look at the board notes of the bytes the reading left of the
// file dos_name: a part-record at its end, records past the limit.
void note_unread_records(FixedRecordReader& reader, std::size_t record_size, std::size_t records_read,
                         std::string_view dos_name, Findings& findings);

// Every whole record of the source, up to the limit, each made into the
// list's next entry by make_entry(record, entry). An error stop while making
// one names its record ("record 3"), counted from 1 as the BBS numbers its
// areas and conferences. With findings (a look at the board), the bytes
// left unread are noted against dos_name.
template <class List, auto make_entry>
List read_records(ByteSource& source, std::size_t record_size, std::size_t max_records,
                  Findings* findings = nullptr, std::string_view dos_name = {}) {
    FixedRecordReader reader(source, record_size, max_records);
    List entries;
    entries.reserve(max_records);
    while (auto record = reader.next_record()) {
        const std::size_t number = entries.size() + 1;
        naming_part([number] { return "record " + std::to_string(number); },
                    [&] { make_entry(*record, entries.emplace_back()); });
    }
    if (findings) note_unread_records(reader, record_size, entries.size(), dos_name, *findings);
    return entries;
}

// The list in the BBS's record file dos_name, up to the limit, made as
// read_records makes it. The run creates a missing file empty, as the BBS's
// own record access would; a look at the board (findings given) creates
// nothing, and notes the missing file with when_missing, what the menus
// then list.
template <class List, auto make_entry>
List read_record_file(std::string_view dos_name, std::size_t record_size, std::size_t max_records,
                      Findings* findings, std::string_view when_missing) {
    auto records = findings ? open_host_input_if_present(dos_name) : open_host_records(dos_name);
    if (!records) {
        findings->note(std::string(dos_name), {}, std::string(when_missing));
        return {};
    }
    return naming_file(dos_name, [&] {
        return read_records<List, make_entry>(*records, record_size, max_records, findings, dos_name);
    });
}

}  // namespace zedar
