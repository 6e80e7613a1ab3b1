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

}  // namespace zedar
