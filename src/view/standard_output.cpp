#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "view/view_modes.hpp"

namespace zedar {

bool write_standard_output(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(1, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::string output_problem() { return std::string("cannot write to standard output: ") + std::strerror(errno); }

}  // namespace zedar
