#include "text/output_text_file.hpp"

namespace zedar {

OutputTextFile::OutputTextFile(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {
    buffer_.reserve(buffer_size);
}

// The buffer is full: what it holds goes out first, then the new bytes
// either join the empty buffer or, when they would fill it alone, go
// straight to the file.
void OutputTextFile::write_through(std::string_view bytes) {
    flush();
    if (bytes.size() >= buffer_size) sink_->write_bytes(bytes.data(), bytes.size());
    else buffer_.append(bytes);
}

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
