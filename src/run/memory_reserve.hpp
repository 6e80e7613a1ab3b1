#pragma once
// Memory that runs out is an error stop like any other, but the C++ runtime
// needs memory to throw: each exception is allocated, and its emergency pool
// for that case is itself allocated at start-up, so under a tight limit there
// is none and a failed allocation would abort the process. The run therefore
// holds a reserve from its start and gives it back the moment an allocation
// first fails; the std::bad_alloc thrown then, and the error stop after it,
// live in the room the reserve left.

namespace zedar {

// Takes the reserve and makes operator new give it back on its first
// failure. False when even the reserve cannot be had: too little memory to
// run at all.
bool hold_memory_reserve() noexcept;

}  // namespace zedar
