// The temporary file's note on Windows. Ctrl-C and the console's other
// events come on a thread of their own while the run goes on, so the note is
// one handle, exchanged whole. The file is removed through it: set to go
// when its last handle closes, which the end of the process does.
#include <windows.h>

#include "host/temporary_file_note.hpp"

namespace zedar {
namespace {

void* volatile noted_handle = nullptr;

}  // namespace

void note_temporary_file(void* handle) noexcept { ::InterlockedExchangePointer(&noted_handle, handle); }

void remove_noted_temporary_file() noexcept {
    void* handle = ::InterlockedExchangePointer(&noted_handle, nullptr);
    if (handle == nullptr) return;
    FILE_DISPOSITION_INFO removal{TRUE};
    ::SetFileInformationByHandle(handle, FileDispositionInfo, &removal, sizeof removal);
}

}  // namespace zedar
