#include "pc/reasons.hpp"

#include <cstdint>
#include <cstring>

#include "pc/cp437.hpp"
#include "pc/terminal.hpp"

namespace zedar {
namespace {

// The line gathered for its one write, in room enough for any reason the
// programs give: a DOS name of a few hundred bytes, each shown in at most
// four. A longer one goes out in pieces, each of whole characters.
class ReasonLine {
public:
    void add(std::string_view piece) {
        if (size_ + piece.size() > sizeof bytes_) send();
        std::memcpy(bytes_ + size_, piece.data(), piece.size());
        size_ += piece.size();
    }
    void add_shown(std::uint8_t byte) {
        if (byte >= 0x80) {
            add(cp437_utf8(byte));
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char hex[] = "0123456789ABCDEF";
            const char spelled[] = {'\\', 'x', hex[byte >> 4], hex[byte & 0x0F]};
            add({spelled, sizeof spelled});
        } else {
            const char itself = static_cast<char>(byte);
            add({&itself, 1});
        }
    }
    void send() {
        write_text(2, {bytes_, size_});
        size_ = 0;
    }

private:
    char bytes_[16 * 1024];
    std::size_t size_ = 0;
};

}  // namespace

void write_reason(std::string_view program, std::string_view reason) noexcept {
    ReasonLine line;
    line.add(program);
    line.add(": ");
    for (const char byte : reason) line.add_shown(static_cast<std::uint8_t>(byte));
    line.add("\n");
    line.send();
}

}  // namespace zedar
