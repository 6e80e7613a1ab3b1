#include "run/memory_reserve.hpp"

#include <cstdlib>
#include <new>

namespace zedar {
namespace {

// Enough for the exception, the reason and the error stop's message, many
// times over.
constexpr std::size_t reserve_size = 64 * 1024;

void* reserve = nullptr;

// Called by operator new when an allocation failed. It does not retry: the
// allocation that failed may be small enough to eat the reserve, and then
// the exception would have no room again.
void give_back_reserve_and_fail() {
    std::free(reserve);
    reserve = nullptr;
    throw std::bad_alloc();
}

}  // namespace

bool hold_memory_reserve() noexcept {
    if (reserve == nullptr) reserve = std::malloc(reserve_size);
    if (reserve == nullptr) return false;
    std::set_new_handler(give_back_reserve_and_fail);
    return true;
}

}  // namespace zedar
