#include "text/input_text_file.hpp"

namespace zedar {
namespace {
// Large enough that a configuration or door list takes one system call.
constexpr std::size_t input_buffer_size = 64 * 1024;
}  // namespace

InputTextFile::InputTextFile(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), buffer_(new char[input_buffer_size]) {}

int InputTextFile::peek_byte() {
    if (pushed_back_ != end_of_data) return pushed_back_;
    if (position_ == filled_) {
        if (physical_end_ || !source_) return end_of_data;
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

}  // namespace zedar
