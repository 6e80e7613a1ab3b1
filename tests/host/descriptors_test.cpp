// The POSIX steps the host files share: writes that survive signals and
// short writes, and an open for reading that a FIFO cannot hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "host/descriptors.hpp"
#include "host/descriptors_posix.hpp"
#include "support/bbs_tree.hpp"

namespace zedar {
namespace {

void nothing_to_do(int) {}

// A pipe takes 64 KiB at a time, so a write of a megabyte is cut short
// again and again, and a signal without SA_RESTART interrupts it; every
// byte must still arrive once, in order.
TEST(WriteAll, EveryByteArrivesThroughShortAndInterruptedWrites) {
    struct sigaction action {}, previous{};
    action.sa_handler = nothing_to_do;  // no SA_RESTART: the write fails with EINTR
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4099);

    std::atomic<bool> done{false};
    const pthread_t writer_thread = ::pthread_self();
    std::string received;
    std::thread reader([&] {
        char block[1000];
        for (ssize_t n; (n = read_some(ends[0], block, sizeof block)) > 0;) {
            received.append(block, static_cast<std::size_t>(n));
            if (!done) ::pthread_kill(writer_thread, SIGUSR1);
        }
    });
    EXPECT_TRUE(write_all(ends[1], bytes.data(), bytes.size()));
    done = true;
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(received == bytes) << received.size() << " bytes of " << bytes.size();
}

TEST(WriteAll, ReportsTheSystemsRefusal) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    EXPECT_FALSE(write_all(ends[1], "x", 1));
    EXPECT_EQ(errno, EPIPE);
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(ends[1]);
}

TEST(OpenForReading, FifoWithoutWriterDoesNotHangAndIsSeenForWhatItIs) {
    testing::BbsTree tree;
    const std::string fifo = tree.path("fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    posix::OpenedFile opened = posix::open_for_reading(AT_FDCWD, fifo.c_str());
    ASSERT_TRUE(opened.fd.valid()) << opened.error;
    EXPECT_TRUE(S_ISFIFO(opened.status.st_mode));
    EXPECT_EQ(::fcntl(opened.fd.get(), F_GETFL) & O_NONBLOCK, 0) << "reads are to block again";
}

TEST(OpenForReading, LinkRefusedWhereAskedAndMissingFileNamed) {
    testing::BbsTree tree;
    tree.write("file", "bytes");
    std::filesystem::create_symlink("file", tree.path("link"));
    EXPECT_TRUE(posix::open_for_reading(AT_FDCWD, tree.path("link").c_str()).fd.valid());
    posix::OpenedFile refused = posix::open_for_reading(AT_FDCWD, tree.path("link").c_str(), O_NOFOLLOW);
    EXPECT_FALSE(refused.fd.valid());
    EXPECT_EQ(refused.error, ELOOP);
    EXPECT_EQ(posix::open_for_reading(AT_FDCWD, tree.path("missing").c_str()).error, ENOENT);
}

}  // namespace
}  // namespace zedar
