#pragma once
// Builders of the BBS's fixed records for tests, so that fixtures say what
// they hold instead of being opaque bytes:
//
//   FileAreaRecord{}.access(10).order(3).mark(1).name("Games").bytes()
//   ConferenceRecord{}.read_level(10).name("Chat").tag("FidoNet").bytes()
//
// A record starts as all NUL bytes. Numbers are stored low byte first.
// name() and tag() write their bytes from the field's first byte and a NUL
// after them when it still fits in the record; they do not clear what lies
// further on, so a name and a tag are placed independently and a long name
// may be overwritten by a tag written after it (or run into one written
// before it). byte() and fill() reach any byte, for records the builders'
// fields cannot express. Positions count from 1, as in the BBS's layouts.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zedar::testing {

template <std::size_t Size, typename Derived>
class RecordBuilder {
public:
    static constexpr std::size_t size = Size;

    Derived& byte(std::size_t position, unsigned value) {
        check_range(position, 1);
        bytes_[position - 1] = static_cast<char>(value);
        return self();
    }
    Derived& fill(unsigned value) {
        bytes_.assign(Size, static_cast<char>(value));
        return self();
    }
    // A copy, so that the bytes of a temporary builder outlive it.
    std::string bytes() const { return bytes_; }

protected:
    Derived& int16_at(std::size_t position, int value) {
        auto pattern = static_cast<std::uint16_t>(value);
        byte(position, pattern & 0xFF);
        return byte(position + 1, pattern >> 8);
    }
    Derived& text_at(std::size_t position, std::string_view text) {
        check_range(position, text.size());
        bytes_.replace(position - 1, text.size(), text);
        std::size_t after = position + text.size();
        if (after <= Size) byte(after, 0);
        return self();
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    static void check_range(std::size_t position, std::size_t count) {
        if (position < 1 || position - 1 + count > Size) throw std::out_of_range("beyond the record");
    }

    std::string bytes_ = std::string(Size, '\0');
};

// A 1280-byte record of MWORK\FAREA.DAT.
class FileAreaRecord : public RecordBuilder<1280, FileAreaRecord> {
public:
    FileAreaRecord& access(int level) { return int16_at(1, level); }
    FileAreaRecord& order(unsigned number) { return byte(3, number); }
    FileAreaRecord& mark(int value) { return int16_at(5, value); }
    FileAreaRecord& name(std::string_view text) { return text_at(7, text); }
};

// A 256-byte record of MWORK\MCONF.DAT.
class ConferenceRecord : public RecordBuilder<256, ConferenceRecord> {
public:
    ConferenceRecord& read_level(int level) { return int16_at(1, level); }
    ConferenceRecord& p_value(int value) { return int16_at(11, value); }
    ConferenceRecord& a_value(int value) { return int16_at(15, value); }
    ConferenceRecord& write_level(int level) { return int16_at(17, level); }
    ConferenceRecord& name(std::string_view text) { return text_at(21, text); }
    ConferenceRecord& tag(std::string_view text) { return text_at(62, text); }
};

// count copies of one record, as a file of identical records.
template <typename Record>
std::string repeated(const Record& record, std::size_t count) {
    std::string bytes;
    bytes.reserve(Record::size * count);
    for (std::size_t i = 0; i < count; ++i) bytes += record.bytes();
    return bytes;
}

}  // namespace zedar::testing
