/*
 * Starts a child by fork and exec whose output goes into a pipe and whose errors go into a
 * temporary file. The parent drains the pipe to its end, then waits for the child, and reads the
 * error file last.
 */
#include "support/program_run.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace zedar::testing {

ProgramRun run_program(const std::string& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory, bool output_closed) {
    const std::string directory_text = directory.string();
    std::vector<std::string> words{binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must not change or grow until the exec.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("cannot make a pipe");
    // With no read end left in either process, the child's first write gets SIGPIPE, or EPIPE if
    // it ignores that.
    if (output_closed) {
        ::close(pipe_ends[0]);
        pipe_ends[0] = -1;
    }
    // A file never fills up as a pipe would, so reading output alone cannot deadlock.
    std::FILE* errors = std::tmpfile();
    if (!errors) throw std::runtime_error("cannot make a file for standard error");
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start " + binary);
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        int nothing = ::open("/dev/null", O_RDONLY);
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(pipe_ends[1], 1) < 0 ||
            ::dup2(::fileno(errors), 2) < 0 || ::chdir(directory_text.c_str()) != 0)
            ::_exit(127);
        ::close(nothing);
        if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    ProgramRun result;
    char buffer[65536];
    // Drained before waitpid, since a child blocked on a full pipe would never exit.
    while (pipe_ends[0] >= 0) {
        ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("lost " + binary);
    // A child killed by SIGKILL (9) gives 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The child's writes moved the shared file offset.
    std::rewind(errors);
    for (int c; (c = std::fgetc(errors)) != EOF;) result.errors.push_back(static_cast<char>(c));
    std::fclose(errors);
    return result;
}

}  // namespace zedar::testing
