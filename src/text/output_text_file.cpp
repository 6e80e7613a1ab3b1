#include "text/output_text_file.hpp"


namespace zedar {
namespace {
constexpr std::size_t output_buffer_size = 64 * 1024;
}

OutputTextFile::OutputTextFile(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {
    buffer_.reserve(output_buffer_size);
}

void OutputTextFile::write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > output_buffer_size) flush();
    if (bytes.size() >= output_buffer_size) {
        sink_->write_bytes(bytes.data(), bytes.size());
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void OutputTextFile::end_line() { write("\r\n"); }

void OutputTextFile::flush() {
    if (buffer_.empty()) return;
    sink_->write_bytes(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void OutputTextFile::close() {
    if (!sink_) return;
    flush();
    sink_->commit();
    sink_.reset();
}

}  // namespace zedar
