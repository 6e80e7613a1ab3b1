// Nothing a run does may stay outside the BBS's tree. Windows programs have
// two places where a file can be left without anyone noticing: the root of
// the system drive (where a failed ReplaceFileW, for one, leaves its
// rfNNNN.tmp) and the temporary folder. Every Windows test process lists both when it
// starts and again when it ends, and a test fails when anything is new there
// that the tests' own fixtures did not make: whether a program run by the
// test or a replacement in the test's own process left it.
//
// Tests run side by side share both folders, so each fixture's own names
// (which a neighbour may hold at any moment) are passed over; a file left by
// a neighbour's run in the meantime fails this test too, as it should fail
// somebody.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace zedar::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> watched_folders() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
    std::vector<fs::path> folders = {fs::temp_directory_path()};
    if (length > 0 && length < MAX_PATH) folders.push_back(fs::path(windows).root_path());
    return folders;
}

// The names the tests' fixtures make in the temporary folder and remove
// again: BbsTree's trees, the harness's files of standard error, the held
// menu's directory, and GoogleTest's files of captured streams.
bool made_by_a_fixture(const fs::path& entry) {
    const std::wstring name = entry.filename().wstring();
    for (const wchar_t* prefix : {L"zedar-tree-", L"zedar-errors-", L"zedar-held-", L"gte"})
        if (name.starts_with(prefix)) return true;
    return false;
}

std::set<fs::path> entries(const std::vector<fs::path>& folders) {
    std::set<fs::path> found;
    for (const fs::path& folder : folders) {
        std::error_code unreadable;
        for (fs::directory_iterator it(folder, unreadable), end; !unreadable && it != end; it.increment(unreadable))
            if (!made_by_a_fixture(it->path())) found.insert(it->path());
    }
    return found;
}

class NothingLeftBehind : public ::testing::Environment {
public:
    void SetUp() override { before_ = entries(folders_); }
    void TearDown() override {
        for (const fs::path& entry : entries(folders_))
            if (!before_.count(entry)) ADD_FAILURE() << "left behind outside the tree: " << entry.string();
    }

private:
    std::vector<fs::path> folders_ = watched_folders();
    std::set<fs::path> before_;
};

[[maybe_unused]] const ::testing::Environment* const nothing_left_behind =
    ::testing::AddGlobalTestEnvironment(new NothingLeftBehind);

}  // namespace
}  // namespace zedar::testing
