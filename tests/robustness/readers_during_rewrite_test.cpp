// Callers of the BBS read the menus while ZEDAR rewrites them. Reader
// processes read every menu file without pause while the program rewrites
// the menus of a large board again and again, alternating between two
// colour files so that every rewrite changes every byte of the title line.
// Every read must be one complete version: exactly the bytes of the old
// menu or of the new one, never a mixture, a short file or an empty one.
// Bounded in count (at most 12 rewrites) and in time (they stop starting
// after 20 seconds; readers give up after 60).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "robustness/large_board.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

using testing::BbsTree;

constexpr int reader_count = 3;
constexpr int max_rewrites = 12;
constexpr auto rewrite_time = std::chrono::seconds(20);
constexpr auto reader_time_limit = std::chrono::seconds(60);

const std::string other_colours =
    "Other file areas\r\nOther conferences\r\nOther doors\r\n1F,1E,1C,4F,70,01,02,03,04,05,06,07,08,09\r\n";

struct Versions {
    std::map<std::string, std::string> first;
    std::map<std::string, std::string> second;
};

struct ReaderTally {
    long reads = 0;
    long first = 0;
    long second = 0;
    long torn = 0;
    std::string torn_example;
};

std::string read_all(int fd) {
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
}

std::string read_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return "(could not be opened)";
    std::string bytes = read_all(fd);
    ::close(fd);
    return bytes;
}

bool stop_asked(int stop_fd) {
    pollfd wait{stop_fd, POLLIN, 0};
    return ::poll(&wait, 1, 0) > 0;
}

// A reader process: reads every menu until told to stop, then reports.
[[noreturn]] void reader(const BbsTree& tree, const Versions& versions, int stop_fd, int report_fd) {
    ReaderTally tally;
    const auto give_up = std::chrono::steady_clock::now() + reader_time_limit;
    while (!stop_asked(stop_fd) && std::chrono::steady_clock::now() < give_up) {
        for (const auto& [name, first] : versions.first) {
            std::string bytes = read_file(tree.path("DISPLAY/" + name).string());
            ++tally.reads;
            if (bytes == first) ++tally.first;
            else if (bytes == versions.second.at(name)) ++tally.second;
            else if (tally.torn++ == 0) tally.torn_example = name + " read as " + std::to_string(bytes.size()) + " bytes";
        }
    }
    std::ostringstream report;
    report << tally.reads << ' ' << tally.first << ' ' << tally.second << ' ' << tally.torn << ' ' << tally.torn_example;
    std::string text = report.str();
    ssize_t ignored = ::write(report_fd, text.data(), text.size());
    (void)ignored;
    ::_exit(0);
}

ReaderTally collect(pid_t child, int report_fd) {
    std::string text = read_all(report_fd);
    ::close(report_fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    ReaderTally tally;
    std::istringstream in(text);
    in >> tally.reads >> tally.first >> tally.second >> tally.torn;
    std::getline(in, tally.torn_example);
    return tally;
}

Versions both_versions(const BbsTree& tree) {
    Versions versions;
    tree.write("ZEDAR.CLR", other_colours);
    EXPECT_EQ(tree.run({"/D"}).exit_code, 0);
    versions.second = testing::directory_content(tree.path("DISPLAY"));
    std::filesystem::remove(tree.path("ZEDAR.CLR"));
    EXPECT_EQ(tree.run({"/D"}).exit_code, 0);
    versions.first = testing::directory_content(tree.path("DISPLAY"));
    return versions;
}

TEST(ReadersDuringRewrite, EveryReadSeesOneCompleteVersion) {
    BbsTree tree;
    testing::write_large_board(tree, testing::LargeBoard{});
    const Versions versions = both_versions(tree);
    ASSERT_EQ(versions.first.size(), 12u);
    for (const auto& [name, first] : versions.first) ASSERT_NE(first, versions.second.at(name)) << name;

    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    std::vector<std::pair<pid_t, int>> readers;
    for (int i = 0; i < reader_count; ++i) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(stop[1]);
            ::close(report[0]);
            reader(tree, versions, stop[0], report[1]);
        }
        ::close(report[1]);
        readers.emplace_back(child, report[0]);
    }
    ::close(stop[0]);

    int rewrites = 0;
    const auto stop_starting = std::chrono::steady_clock::now() + rewrite_time;
    while (rewrites < max_rewrites && std::chrono::steady_clock::now() < stop_starting) {
        if (rewrites % 2 == 0) tree.write("ZEDAR.CLR", other_colours);
        else std::filesystem::remove(tree.path("ZEDAR.CLR"));
        testing::ProgramRun run = tree.run({"/D"});
        ++rewrites;
        EXPECT_EQ(run.exit_code, 0) << run.output;
    }
    ::close(stop[1]);

    ReaderTally total;
    for (auto [child, report_fd] : readers) {
        ReaderTally tally = collect(child, report_fd);
        total.reads += tally.reads;
        total.first += tally.first;
        total.second += tally.second;
        total.torn += tally.torn;
        if (total.torn_example.empty()) total.torn_example = tally.torn_example;
    }
    EXPECT_EQ(total.torn, 0) << "of " << total.reads << " reads; first:" << total.torn_example;
    EXPECT_GT(total.first, 0) << "the readers never saw the menus of the default colours";
    EXPECT_GT(total.second, 0) << "the readers never saw the menus of the other colours";
    RecordProperty("rewrites", rewrites);
    RecordProperty("reads", static_cast<int>(total.reads));
}

}  // namespace
}  // namespace zedar
