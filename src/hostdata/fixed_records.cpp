#include "hostdata/fixed_records.hpp"

#include <algorithm>

namespace zedar {
namespace {
// About 64 KiB a block: the 500 conference records take two system calls,
// the 500 file-area records ten.
constexpr std::size_t block_target_size = 64 * 1024;
}  // namespace

FixedRecordReader::FixedRecordReader(ByteSource& source, std::size_t record_size, std::size_t max_records)
    : source_(source),
      record_size_(record_size),
      bytes_left_(record_size * max_records),
      block_size_(record_size * std::max<std::size_t>(1, block_target_size / record_size)),
      block_(new char[block_size_]) {}

// Fills a whole block unless the source ends first: a source may deliver
// fewer bytes than asked for without being at its end. A block is always a
// whole number of records, so after a full block no part-record is left over.
bool FixedRecordReader::fill_block() {
    position_ = 0;
    filled_ = 0;
    std::size_t wanted = std::min(block_size_, bytes_left_);
    while (filled_ < wanted && !source_ended_) {
        std::size_t got = source_.read_bytes(block_.get() + filled_, wanted - filled_);
        if (got == 0) source_ended_ = true;
        filled_ += got;
    }
    bytes_left_ -= filled_;
    return filled_ >= record_size_;
}

std::size_t FixedRecordReader::count_unread_bytes() {
    std::size_t unread = filled_ - position_;
    position_ = filled_;
    while (!source_ended_) {
        const std::size_t got = source_.read_bytes(block_.get(), block_size_);
        source_ended_ = got == 0;
        unread += got;
    }
    return unread;
}

void note_unread_records(FixedRecordReader& reader, std::size_t record_size, std::size_t records_read,
                         std::string_view dos_name, Findings& findings) {
    const std::size_t unread = reader.count_unread_bytes();
    const std::size_t whole = unread / record_size;
    const std::size_t rest = unread % record_size;
    const std::string size = std::to_string(record_size);
    if (whole > 0)
        findings.note(std::string(dos_name),
                      whole == 1 ? "record " + std::to_string(records_read + 1)
                                 : "records " + std::to_string(records_read + 1) + " to " +
                                       std::to_string(records_read + whole),
                      "more than " + std::to_string(records_read) + " records: those after the " +
                          std::to_string(records_read) + "th are not read");
    if (rest > 0) {
        const std::size_t length = (records_read + whole) * record_size + rest;
        findings.note(std::string(dos_name), "record " + std::to_string(records_read + whole + 1),
                      "the file's " + std::to_string(length) + " bytes are no whole number of " + size +
                          "-byte records: its last " + std::to_string(rest) + " bytes are not read");
    }
}

}  // namespace zedar
