// Memory limits from too small to start to large enough for a complete
// run, page by page where the program starts: every run that started ends
// in exit code 0, 1 (the error stop, its reason on standard error) or 2,
// never in an abort or another signal.
//
// Below a limit under which the program starts, the system refuses it in one
// of two ways: under the smallest limits the kernel cannot even map it and
// kills the process it was to become; a little higher the dynamic loader
// cannot map the libraries and exits with 127, which the program itself
// never gives. Limits rising, the first status that is 127 or a code of the
// program's ends the kernel's refusals; after that only 127 says "not
// started".
//
// Not under the sanitizers: they reserve address space by the terabyte, so
// an address-space limit says nothing about the program there.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/bbs_tree.hpp"
#include "support/record_builders.hpp"
#include "support/started_program.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define ZEDAR_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEDAR_UNDER_SANITIZER 1
#endif
#endif

namespace zedar {
namespace {

using testing::BbsTree;
using testing::StartedProgram;

constexpr int not_started = 127;
constexpr rlim_t page = 4096;
constexpr rlim_t coarse_step = 64 * 1024;
constexpr rlim_t highest_limit = 512 * 1024 * 1024;

struct LimitCase {
    const char* name;
    int resource;
    std::vector<std::string> switches;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class MemoryLimits : public ::testing::TestWithParam<LimitCase> {
protected:
    void SetUp() override {
        tree_.write("ZEDAR.CFG", "\"" + tree_.base_path() + "\",\"Small BBS\"\r\n10\r\n20\r\n");
        std::string areas;
        for (int i = 1; i <= 40; ++i) areas += testing::FileAreaRecord{}.access(i % 30).name("Area " + std::to_string(i)).bytes();
        tree_.write("MWORK/FAREA.DAT", areas);
        std::string conferences;
        for (int i = 1; i <= 40; ++i)
            conferences += testing::ConferenceRecord{}.read_level(i % 30).name("Conference " + std::to_string(i)).tag("Fido").bytes();
        tree_.write("MWORK/MCONF.DAT", conferences);
        tree_.write("NWORK/DOORS.MNU", "Doors\r\n1,Chess,CHESS.BAT,0\r\n2,Trade Wars,TW.BAT,20\r\n");
        tree_.make_directory("DISPLAY");
    }

    int run_under(rlim_t limit) {
        StartedProgram run(ZEDAR_BINARY, GetParam().switches, tree_.root(), tree_.path("output.txt"),
                           tree_.path("error.txt"), {{GetParam().resource, limit}});
        return run.wait();
    }

    BbsTree tree_;
};

TEST_P(MemoryLimits, EveryRunThatStartedEndsWithItsExitCode) {
#ifdef ZEDAR_UNDER_SANITIZER
    GTEST_SKIP() << "memory limits mean nothing under the sanitizers";
#endif
#ifdef ZEDAR_UNDER_EMULATOR
    GTEST_SKIP() << "under an emulator the limits bind the emulator, not the program";
#endif
    // Coarsely up to the first limit the kernel could load the program under.
    const auto loaded = [](int status) { return status == not_started || status <= 2; };
    rlim_t limit = coarse_step;
    while (limit < highest_limit && !loaded(run_under(limit))) limit += coarse_step;
    // Then page by page from just below it to the first complete run.
    bool kernel_loads = false;
    int started = 0;
    int error_stops = 0;
    int status = not_started;
    for (limit -= coarse_step; limit < highest_limit && status != 0; limit += page) {
        status = run_under(limit);
        kernel_loads = kernel_loads || loaded(status);
        if (!kernel_loads || status == not_started) continue;
        ++started;
        const std::string error = tree_.read("error.txt");
        ASSERT_LE(status, 2) << "under a limit of " << limit / 1024 << " KiB: " << error;
        if (status == 1) {
            ++error_stops;
            EXPECT_EQ(error.rfind("zedar: ", 0), 0u) << "under a limit of " << limit / 1024 << " KiB: " << error;
            EXPECT_NE(tree_.read("output.txt").find("Error! Exiting program!"), std::string::npos);
        }
    }
    EXPECT_EQ(status, 0) << "no limit up to " << highest_limit / (1024 * 1024) << " MiB let the run complete";
    EXPECT_GT(error_stops, 0) << "no limit was tight enough to stop a run that started";
    RecordProperty("started", started);
    RecordProperty("error_stops", error_stops);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, MemoryLimits,
    ::testing::Values(LimitCase{"AddressSpace", RLIMIT_AS, {"/D"}},
                      LimitCase{"AddressSpaceWithPreview", RLIMIT_AS, {"/D", "/P"}},
                      LimitCase{"DataSegment", RLIMIT_DATA, {"/D", "/P"}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zedar
