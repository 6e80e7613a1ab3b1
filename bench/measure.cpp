// Times whole processes against each other, alternating them, and reports
// per case the median wall time, the median user+system CPU time and the
// median peak resident memory.
//
//   zedar_bench_measure [--runs N] [--warmup N] [--memory-runs N] [--pty]
//       --case LABEL DIRECTORY PROGRAM [ARGUMENTS...]
//       [--case LABEL DIRECTORY PROGRAM [ARGUMENTS...]] ...
//
// Each case runs in its directory with standard input from /dev/null and
// standard output to /dev/null, or with --pty to a pseudo-terminal of 80 by
// 25 that is drained as a terminal would read it. The cases take turns in
// every round, the order reversed every other round (A B, B A, ...), so that
// a machine getting slower or faster during the run weighs on all alike.
//
// Output, one tab-separated line per case:
//   LABEL  wall_ms  cpu_ms  user_ms  system_ms  peak_rss_kb  terminal_bytes  runs
// (medians; terminal_bytes is what one run showed on the terminal, with --pty)
//
// Peak memory is the VmHWM of the program itself, read at its exit through
// ptrace in runs of their own: the ru_maxrss of wait4 would also count the
// memory of the forked parent before the exec.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string label;
    std::string directory;
    std::vector<std::string> command;
    std::vector<double> wall_ms;
    std::vector<double> cpu_ms;
    std::vector<double> user_ms;
    std::vector<double> system_ms;
    std::vector<double> rss_kb;
    std::vector<double> terminal_bytes;
};

struct Options {
    int runs = 21;
    int warmup = 3;
    int memory_runs = 3;
    bool pty = false;
    std::vector<Case> cases;
};

struct RunResult {
    double wall_ms = 0;
    double user_ms = 0;
    double system_ms = 0;
    double rss_kb = 0;
    double terminal_bytes = 0;
};

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "zedar_bench_measure: %s\n", message.c_str());
    std::exit(1);
}

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ms_of(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_case(const Case& c, int output_fd, bool traced, bool own_terminal) {
    if (own_terminal) {
        ::setsid();
        ::ioctl(output_fd, TIOCSCTTY, 0);
    }
    int input_fd = own_terminal ? output_fd : ::open("/dev/null", O_RDONLY);
    if (input_fd < 0 || ::dup2(input_fd, 0) < 0 || ::dup2(output_fd, 1) < 0) ::_exit(127);
    if (own_terminal && ::dup2(output_fd, 2) < 0) ::_exit(127);
    if (::chdir(c.directory.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv;
    for (const std::string& word : c.command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// A terminal answers a cursor-position query; a program that asks must not hang.
void answer_queries(int master, const std::string& seen, std::size_t& answered) {
    for (std::size_t at = seen.find("\x1b[6n", answered); at != std::string::npos; at = seen.find("\x1b[6n", at + 1)) {
        const char reply[] = "\x1b[1;1R";
        if (::write(master, reply, sizeof reply - 1) < 0) break;
        answered = at + 1;
    }
}

// Reads what the program shows until every holder of the terminal is gone;
// gives the number of bytes shown.
double drain_terminal(int master) {
    double shown = 0;
    std::string tail;
    std::size_t answered = 0;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            shown += static_cast<double>(n);
            // Keep only a little, enough to see a query split across reads.
            tail.append(buffer, static_cast<std::size_t>(n));
            answer_queries(master, tail, answered);
            if (tail.size() > 64) {
                std::size_t drop = tail.size() - 16;
                tail.erase(0, drop);
                answered = answered > drop ? answered - drop : 0;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EIO: the last slave descriptor is closed
    }
    return shown;
}

int open_terminal(int& slave) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) die("no pseudo-terminal");
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) die("no pseudo-terminal slave");
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(slave, TIOCSWINSZ, &size);
    return master;
}

double peak_rss_at_exit(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
    return 0;
}

// Follows a traced child from its exec to its exit, reading its peak memory
// at the exit stop, while its address space still exists.
double trace_to_exit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) die("traced child did not stop at exec");
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    double rss = 0;
    for (;;) {
        if (::waitpid(pid, &status, __WALL) != pid) die("lost the traced child");
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        int signal_to_pass = 0;
        if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) rss = peak_rss_at_exit(pid);
        else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) signal_to_pass = WSTOPSIG(status);
        ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal_to_pass)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die("traced run failed");
    return rss;
}

RunResult run_once(const Case& c, bool pty, bool traced) {
    int slave = -1;
    int master = -1;
    int output_fd;
    if (pty) {
        master = open_terminal(slave);
        output_fd = slave;
    } else {
        output_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    }
    RunResult result;
    const double start = now_ms();
    pid_t pid = ::fork();
    if (pid < 0) die("fork failed");
    if (pid == 0) exec_case(c, output_fd, traced, pty);
    ::close(output_fd);
    if (traced) {
        if (pty) die("--pty and memory runs don't mix");
        result.rss_kb = trace_to_exit(pid);
        return result;
    }
    if (pty) result.terminal_bytes = drain_terminal(master);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR) die("wait4 failed");
    result.wall_ms = now_ms() - start;
    if (pty) ::close(master);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& word : c.command) command += word + " ";
        die("run failed (status " + std::to_string(status) + "): " + command + "in " + c.directory);
    }
    result.user_ms = ms_of(usage.ru_utime);
    result.system_ms = ms_of(usage.ru_stime);
    return result;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

int count_argument(const char* text) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 100000) die(std::string("bad count: ") + text);
    return static_cast<int>(value);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--case") != 0; ++i) {
        std::string flag = argv[i];
        if (flag == "--pty") options.pty = true;
        else if (i + 1 < argc && flag == "--runs") options.runs = count_argument(argv[++i]);
        else if (i + 1 < argc && flag == "--warmup") options.warmup = count_argument(argv[++i]);
        else if (i + 1 < argc && flag == "--memory-runs") options.memory_runs = count_argument(argv[++i]);
        else die("unknown option " + flag);
    }
    while (i < argc) {
        if (i + 3 >= argc) die("--case needs LABEL DIRECTORY PROGRAM");
        Case c;
        c.label = argv[i + 1];
        c.directory = argv[i + 2];
        for (i += 3; i < argc && std::strcmp(argv[i], "--case") != 0; ++i) c.command.push_back(argv[i]);
        options.cases.push_back(std::move(c));
    }
    if (options.cases.empty()) die("no --case given");
    return options;
}

// One round: every case once, in turn; reversed in odd rounds.
void round_of(Options& options, int round, bool keep) {
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < options.cases.size(); ++k) order.push_back(k);
    if (round % 2) std::reverse(order.begin(), order.end());
    for (std::size_t k : order) {
        Case& c = options.cases[k];
        RunResult r = run_once(c, options.pty, false);
        if (!keep) continue;
        c.wall_ms.push_back(r.wall_ms);
        c.cpu_ms.push_back(r.user_ms + r.system_ms);
        c.user_ms.push_back(r.user_ms);
        c.system_ms.push_back(r.system_ms);
        c.terminal_bytes.push_back(r.terminal_bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    for (int round = 0; round < options.warmup; ++round) round_of(options, round, false);
    for (int round = 0; round < options.runs; ++round) round_of(options, round, true);
    if (!options.pty)
        for (int round = 0; round < options.memory_runs; ++round)
            for (Case& c : options.cases) c.rss_kb.push_back(run_once(c, false, true).rss_kb);
    for (const Case& c : options.cases)
        std::printf("%s\t%.3f\t%.3f\t%.3f\t%.3f\t%.0f\t%.0f\t%zu\n", c.label.c_str(), median(c.wall_ms),
                    median(c.cpu_ms), median(c.user_ms), median(c.system_ms), median(c.rss_kb),
                    median(c.terminal_bytes), c.wall_ms.size());
    return 0;
}
