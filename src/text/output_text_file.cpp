#include "text/output_text_file.hpp"

#include <utility>

namespace zedar {
namespace {

// A run writes its menus one after another: the buffer of the file done last
// serves the next, in place of one allocated and freed for each. The last
// one is never freed: the process's end returns it with the rest, whereas
// freeing it as the run ends would first hand the memory below it back to
// the system a page at a time.
struct SpareBuffer {
    char* bytes = nullptr;
    std::size_t capacity = 0;
};
thread_local SpareBuffer spare;

}  // namespace

OutputTextFile::OutputTextFile(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {
    if (spare.bytes) {
        buffer_.reset(std::exchange(spare.bytes, nullptr));
        capacity_ = spare.capacity;
    } else {
        buffer_.reset(new char[buffer_size]);
    }
}

OutputTextFile::~OutputTextFile() {
    if (buffer_ && !spare.bytes) {
        spare.bytes = buffer_.release();
        spare.capacity = capacity_;
    }
}

// The buffer is full: what it holds goes out first, then the new bytes
// either join the empty buffer or, when they would fill it alone, go
// straight to the file.
void OutputTextFile::write_through(std::string_view bytes) {
    flush();
    if (bytes.size() >= capacity_) sink_->write_bytes(bytes.data(), bytes.size());
    else write(bytes);
}

// A run larger than the buffer gets a buffer of its size.
char* OutputTextFile::room_for(std::size_t max_size) {
    if (max_size > capacity_ - size_) {
        flush();
        if (max_size > capacity_) {
            buffer_.reset(new char[max_size]);
            capacity_ = max_size;
        }
    }
    return buffer_.get() + size_;
}

void OutputTextFile::flush() {
    if (size_ == 0) return;
    sink_->write_bytes(buffer_.get(), size_);
    size_ = 0;
}

void OutputTextFile::close() {
    if (!sink_) return;
    flush();
    sink_->commit();
    sink_.reset();
}

}  // namespace zedar
