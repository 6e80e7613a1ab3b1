#pragma once
// Runs the real zedar-view for end-to-end tests: in a directory, with no
// input, its standard output and standard error captured apart.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zedar::view_testing {

// zedar-view is built beside zedar.
inline std::string viewer_binary() {
#ifdef ZEDAR_VIEW_BINARY
    return ZEDAR_VIEW_BINARY;
#else
    return (std::filesystem::path(ZEDAR_BINARY).parent_path() / "zedar-view").string();
#endif
}

struct ViewerRun {
    std::string output;
    std::string errors;
    int exit_code = -1;  // or 128 plus the signal that ended it
};

// With output_closed the reader of standard output has gone before the
// viewer writes.
inline ViewerRun run_viewer(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                            bool output_closed = false) {
    std::vector<std::string> words{viewer_binary()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::string error_name = (std::filesystem::temp_directory_path() / "zedar-view-errors-XXXXXX").string();
    const int error_file = ::mkstemp(error_name.data());
    if (error_file < 0) throw std::runtime_error("cannot make a file for standard error");
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    if (output_closed) {
        ::close(ends[0]);
        ends[0] = -1;
    }
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start zedar-view");
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(error_file, 2) < 0 ||
            ::chdir(directory.c_str()) != 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    ::close(error_file);
    ViewerRun run;
    char buffer[65536];
    while (ends[0] >= 0) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    if (ends[0] >= 0) ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("lost zedar-view");
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream errors(error_name, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::filesystem::remove(error_name);
    return run;
}

}  // namespace zedar::view_testing
