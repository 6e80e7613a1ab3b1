// Menus replaced the Windows way: while another program (a caller's door
// showing the menu, a virus scanner) holds the old one open without sharing,
// tried again within the run's patience, then the error stop with the old
// menu kept; while a reader opens it over and over, always there; its name,
// attributes and place kept, and nothing left anywhere, the drive's root
// and the temporary folder included.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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
    fs::path menu_named(const wchar_t* name) const { return display_ / name; }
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

// Each name in a directory, to see what a run leaves there.
std::set<std::wstring> names_in(const fs::path& directory) {
    std::set<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

// What a replacement could leave in a directory that other tests share: a
// run's own temporary name, or ReplaceFileW's rfNNNN.tmp.
std::set<std::wstring> temporary_files_in(const fs::path& directory) {
    std::set<std::wstring> names;
    for (const std::wstring& name : names_in(directory))
        if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".tmp") == 0 &&
            (name.starts_with(L".") || _wcsnicmp(name.c_str(), L"rf", 2) == 0))
            names.insert(name);
    return names;
}

void replace_with(ReplacementDirectory& directory, std::string_view name, std::string_view content) {
    auto sink = directory.replace(name);
    sink->write_bytes(content.data(), content.size());
    sink->commit();
}

TEST_F(HeldMenu, AReaderOpeningTheMenuOverAndOverAlwaysFindsItAndNothingIsLeftAnywhere) {
    const fs::path drive_root = display_.root_path();
    const fs::path temporary_folder = fs::temp_directory_path();
    const std::set<std::wstring> in_root = temporary_files_in(drive_root);
    const std::set<std::wstring> in_temporary_folder = temporary_files_in(temporary_folder);

    std::atomic<bool> done = false;
    std::atomic<int> opens = 0;
    std::atomic<int> missing = 0;
    std::thread reader([&] {
        while (!done) {
            // As fopen(..., "rb") opens it: deleting not shared.
            HANDLE file = ::CreateFileW(menu().wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                if (::GetLastError() != ERROR_SHARING_VIOLATION) ++missing;
                continue;
            }
            ++opens;
            char bytes[16];
            DWORD count = 0;
            ::ReadFile(file, bytes, sizeof bytes, &count, nullptr);
            ::CloseHandle(file);
            ::Sleep(1);  // a caller's node reads the menu, then shows it
        }
    });
    windows::set_patience_with_held_files(std::chrono::seconds(20));
    try {
        for (int run = 0; run < 200; ++run) {
            ReplacementDirectory directory(display_.string());
            replace_with(directory, "DIRS10.BBS", "run " + std::to_string(run));
        }
    } catch (const ErrorStop& stop) {
        ADD_FAILURE() << stop.reason();
    }
    done = true;
    reader.join();

    EXPECT_EQ(missing, 0);
    EXPECT_GT(opens, 0);
    EXPECT_EQ(content(), "run 199");
    EXPECT_EQ(names_in(display_), std::set<std::wstring>{L"DIRS10.BBS"});
    EXPECT_EQ(temporary_files_in(drive_root), in_root);
    EXPECT_EQ(temporary_files_in(temporary_folder), in_temporary_folder);
}

// The menu keeps the name its directory has, and what DOS marks it with.
TEST_F(HeldMenu, AReplacedMenuKeepsItsNameAndItsMarks) {
    fs::remove(menu());
    std::ofstream(menu_named(L"dirs10.bbs"), std::ios::binary) << "old";
    std::ofstream(menu_named(L"msg10.BBS"), std::ios::binary) << "old";
    ASSERT_TRUE(::SetFileAttributesW(menu_named(L"msg10.BBS").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ReplacementDirectory directory(display_.string());
    for (const char* name : {"DIRS10.BBS", "MSG10.BBS", "DOOR10.BBS"}) replace_with(directory, name, "new");

    EXPECT_EQ(names_in(display_), (std::set<std::wstring>{L"DOOR10.BBS", L"dirs10.bbs", L"msg10.BBS"}));
    const DWORD kept = ::GetFileAttributesW(menu_named(L"msg10.BBS").c_str());
    EXPECT_EQ(kept & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});
    EXPECT_EQ(::GetFileAttributesW(menu_named(L"dirs10.bbs").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    std::ifstream replaced(menu_named(L"msg10.BBS"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(replaced), {}), "new");
}

}  // namespace
}  // namespace zedar
