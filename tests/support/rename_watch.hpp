#pragma once
// The renames into a directory, counted as they come: a test waits for a
// run to have put so many files in place (its menus, renamed over the old
// ones) before it acts on the run.
//
//   RenameWatch renames(tree.path("DISPLAY"));   // before the run starts
//   renames.wait_for(12);                        // twelve menus in place
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

namespace zedar::testing {

class RenameWatch {
public:
    explicit RenameWatch(const std::filesystem::path& directory)
        : fd_(::inotify_init1(IN_CLOEXEC)), watch_(::inotify_add_watch(fd_, directory.c_str(), IN_MOVED_TO)) {}
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;
    ~RenameWatch() { ::close(fd_); }

    bool works() const { return fd_ >= 0 && watch_ >= 0; }

    // Waits until that many renames have come (a minute at most).
    bool wait_for(int renames) {
        alignas(inotify_event) char buffer[4096];
        while (seen_ < renames) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 60'000) <= 0) return false;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                ++seen_;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return true;
    }

private:
    int fd_;
    int watch_;
    int seen_ = 0;
};

}  // namespace zedar::testing
