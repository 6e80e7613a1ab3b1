#include "text/input_text_file.hpp"

#include <algorithm>

namespace zedar {
namespace {
// Large enough that a configuration or door list takes one system call.
constexpr std::size_t input_buffer_size = 64 * 1024;
constexpr char cr = '\r', lf = '\n';

// An LF that does not end a CR LF pair, given the byte before it.
bool bare_line_feed_in(const char* begin, const char* end, char before) {
    for (const char* byte = begin; byte != end; before = *byte++)
        if (*byte == lf && before != cr) return true;
    return false;
}
}  // namespace

InputTextFile::InputTextFile(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buffer_(new char[input_buffer_size]) {}

int InputTextFile::peek_byte() {
    if (pushed_back_ != end_of_data) return pushed_back_;
    if (position_ == filled_) {
        if (physical_end_ || !source_) return end_of_data;
        count_lines_of_buffer();
        filled_ = source_->read_bytes(buffer_.get(), input_buffer_size);
        position_ = 0;
        if (filled_ == 0) {
            physical_end_ = true;
            return end_of_data;
        }
    }
    const auto byte = static_cast<unsigned char>(buffer_[position_]);
    return byte == ctrl_z ? end_of_data : byte;
}

int InputTextFile::read_byte_slowly() {
    int byte = peek_byte();
    if (byte == end_of_data) return byte;
    if (pushed_back_ != end_of_data) pushed_back_ = end_of_data;
    else ++position_;
    return byte;
}

void InputTextFile::push_back(int byte) { pushed_back_ = byte; }

bool InputTextFile::at_end() { return peek_byte() == end_of_data; }

void InputTextFile::close() { source_.reset(); }

// The bytes of the buffer read so far; a byte given back is not read yet.
std::size_t InputTextFile::consumed_in_buffer() const {
    return position_ - (pushed_back_ != end_of_data && position_ > 0 ? 1 : 0);
}

void InputTextFile::count_lines_of_buffer() {
    if (filled_ == 0) return;
    const char* begin = buffer_.get();
    carriage_returns_before_ += static_cast<std::size_t>(std::count(begin, begin + filled_, cr));
    bare_line_feed_before_ = bare_line_feed_before_ || bare_line_feed_in(begin, begin + filled_, last_byte_before_);
    second_last_byte_before_ = filled_ >= 2 ? begin[filled_ - 2] : last_byte_before_;
    last_byte_before_ = begin[filled_ - 1];
}

std::size_t InputTextFile::line_number() const {
    const char* begin = buffer_.get();
    const char* end = begin + consumed_in_buffer();
    std::size_t line = 1 + carriage_returns_before_ + static_cast<std::size_t>(std::count(begin, end, cr));
    // A line end just read belongs to the line it ends.
    const std::size_t read = consumed_in_buffer();
    const char last = read >= 1 ? end[-1] : last_byte_before_;
    const char before_last = read >= 2 ? end[-2] : read == 1 ? last_byte_before_ : second_last_byte_before_;
    if (last == cr || (last == lf && before_last == cr)) --line;
    return std::max<std::size_t>(line, 1);
}

bool InputTextFile::saw_bare_line_feed() const {
    const char* begin = buffer_.get();
    return bare_line_feed_before_ || bare_line_feed_in(begin, begin + consumed_in_buffer(), last_byte_before_);
}

}  // namespace zedar
