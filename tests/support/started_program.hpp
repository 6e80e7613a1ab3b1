#pragma once
// A binary started in a directory and left running, for tests that act on
// it while it runs (send it a signal at a chosen moment) or start it under
// resource limits: its input is empty, its standard output and standard
// error go to files the test names, and it writes no core file.
//
//   StartedProgram run(ZEDAR_BINARY, {"/D"}, tree.root(), out, err, {{RLIMIT_AS, 6 << 20}});
//   run.send(SIGTERM);
//   int status = run.wait();   // the exit code, or 128 plus the signal
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zedar::testing {

struct ResourceLimit {
    int resource;  // RLIMIT_AS, RLIMIT_NOFILE ...
    rlim_t value;
};

class StartedProgram {
public:
    StartedProgram(const std::string& binary, const std::vector<std::string>& arguments,
                   const std::filesystem::path& directory, const std::filesystem::path& output,
                   const std::filesystem::path& error, const std::vector<ResourceLimit>& limits = {}) {
        std::vector<std::string> words{binary};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string directory_text = directory.string();
        const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (nothing < 0 || out < 0 || err < 0) throw std::runtime_error("cannot open the files of a started program");
        child_ = ::fork();
        if (child_ < 0) throw std::runtime_error("cannot start " + binary);
        if (child_ == 0) {
            // Only calls that are safe between fork and exec.
            const rlimit no_core{0, 0};
            if (::dup2(nothing, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
                ::chdir(directory_text.c_str()) != 0 || ::setrlimit(RLIMIT_CORE, &no_core) != 0)
                ::_exit(126);
            for (const ResourceLimit& limit : limits) {
                const rlimit value{limit.value, limit.value};
                if (::setrlimit(limit.resource, &value) != 0) ::_exit(126);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(nothing);
        ::close(out);
        ::close(err);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            int ignored = 0;
            ::waitpid(child_, &ignored, 0);
        }
    }

    void send(int signal_number) const { ::kill(child_, signal_number); }

    // How it ended: its exit code, or 128 plus the signal that ended it.
    int wait() {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0)
            if (errno != EINTR) throw std::runtime_error("lost a started program");
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t child_ = -1;
};

}  // namespace zedar::testing
