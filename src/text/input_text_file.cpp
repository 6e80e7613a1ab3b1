#include "text/input_text_file.hpp"

#include <algorithm>

namespace zedar {
namespace {
// Large enough that a configuration or door list takes one system call.
constexpr std::size_t input_buffer_size = 64 * 1024;
constexpr char cr = '\r', lf = '\n';

// The first LF that does not end a CR LF pair, given the byte before
// them; end when there is none.
const char* bare_line_feed_in(const char* begin, const char* end, char before) {
    for (const char* byte = begin; byte != end; before = *byte++)
        if (*byte == lf && before != cr) return byte;
    return end;
}
}  // namespace

InputTextFile::InputTextFile(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buffer_(new char[input_buffer_size + 1]) {
    buffer_[0] = '\0';
}

// The next byte without reading it, the buffer filled anew when it is used
// up. A byte given back is still in the buffer, so a refill never loses one.
int InputTextFile::peek_byte() {
    if (position_ == filled_) {
        if (physical_end_ || !source_) return end_of_data;
        count_lines_of_buffer();
        filled_ = source_->read_bytes(buffer_.get(), input_buffer_size);
        buffer_[filled_] = '\0';
        position_ = 0;
        if (filled_ == 0) {
            physical_end_ = true;
            return end_of_data;
        }
    }
    const char byte = buffer_[position_];
    return byte == StopBytes::ctrl_z ? end_of_data : static_cast<unsigned char>(byte);
}

int InputTextFile::read_byte_slowly() {
    const int byte = peek_byte();
    if (byte != end_of_data) ++position_;
    return byte;
}

bool InputTextFile::at_end() { return peek_byte() == end_of_data; }

void InputTextFile::close() { source_.reset(); }

void InputTextFile::count_lines_of_buffer() {
    if (filled_ == 0) return;
    const char* begin = buffer_.get();
    if (bare_line_feed_line_before_ == 0)
        bare_line_feed_line_before_ = bare_line_feed_line(begin, begin + filled_);
    carriage_returns_before_ += static_cast<std::size_t>(std::count(begin, begin + filled_, cr));
    second_last_byte_before_ = filled_ >= 2 ? begin[filled_ - 2] : last_byte_before_;
    last_byte_before_ = begin[filled_ - 1];
}

std::size_t InputTextFile::line_number() const {
    const char* begin = buffer_.get();
    const char* end = begin + position_;
    std::size_t line = 1 + carriage_returns_before_ + static_cast<std::size_t>(std::count(begin, end, cr));
    // A line end just read belongs to the line it ends.
    const char last = position_ >= 1 ? end[-1] : last_byte_before_;
    const char before_last = position_ >= 2 ? end[-2] : position_ == 1 ? last_byte_before_ : second_last_byte_before_;
    if (last == cr || (last == lf && before_last == cr)) --line;
    return std::max<std::size_t>(line, 1);
}

// Every line before the first bare LF ended in CR LF, so the CRs before it
// count its line as the sysop's editor counts it.
std::size_t InputTextFile::bare_line_feed_line(const char* begin, const char* end) const {
    const char* const found = bare_line_feed_in(begin, end, last_byte_before_);
    if (found == end) return 0;
    return 1 + carriage_returns_before_ + static_cast<std::size_t>(std::count(begin, found, cr));
}

std::size_t InputTextFile::first_bare_line_feed_line() const {
    if (bare_line_feed_line_before_ != 0) return bare_line_feed_line_before_;
    const char* begin = buffer_.get();
    return bare_line_feed_line(begin, begin + position_);
}

}  // namespace zedar
