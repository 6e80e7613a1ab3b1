// Menus replaced the Windows way while another program (a caller's door
// showing the menu, a virus scanner) holds the old one open without sharing:
// tried again briefly, then the error stop with the old menu kept.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "host/host_files.hpp"
#include "host/windows_files.hpp"
#include "support/error_stops.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;

class HeldMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Patience short enough for the tests, long enough for a release.
        windows::set_patience_with_held_files(std::chrono::seconds(3));
        display_ = fs::temp_directory_path() / ("zedar-held-" + std::to_string(::GetCurrentProcessId())) / "DISPLAY";
        fs::create_directories(display_);
        std::ofstream(menu(), std::ios::binary) << "old";
    }
    void TearDown() override { fs::remove_all(display_.parent_path()); }

    fs::path menu() const { return display_ / "DIRS10.BBS"; }
    std::string content() const {
        std::ifstream file(menu(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The menu opened the way a program that shares nothing opens it.
    HANDLE hold() const {
        return ::CreateFileW(menu().wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    std::size_t files_in_display() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(display_), {})); }

    fs::path display_;
};

TEST_F(HeldMenu, HeldThroughTheRetriesStopsTheRunAndKeepsTheOldMenu) {
    ReplacementDirectory directory(display_.string());
    auto sink = directory.replace("DIRS10.BBS");
    sink->write_bytes("new", 3);
    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW(sink->commit(), ErrorStop);
    ::CloseHandle(held);
    sink.reset();
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(files_in_display(), 1u);  // no temporary file left
}

TEST_F(HeldMenu, ReleasedWithinTheRetriesIsReplaced) {
    ReplacementDirectory directory(display_.string());
    auto sink = directory.replace("DIRS10.BBS");
    sink->write_bytes("new", 3);
    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::CloseHandle(held);
    });
    sink->commit();
    release.join();
    EXPECT_EQ(content(), "new");
    EXPECT_EQ(files_in_display(), 1u);
}

TEST_F(HeldMenu, ReadOnlyAttributeStopsTheRunAtTheOpen) {
    ASSERT_TRUE(::SetFileAttributesW(menu().wstring().c_str(), FILE_ATTRIBUTE_READONLY));
    ReplacementDirectory directory(display_.string());
    EXPECT_STOP(directory.replace("DIRS10.BBS"), directory.dos_path("DIRS10.BBS") + ": read-only");
    ::SetFileAttributesW(menu().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(content(), "old");
}

}  // namespace
}  // namespace zedar
