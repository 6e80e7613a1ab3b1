// What Windows reads from the programs' files before they run: the version
// resource that Explorer shows, and the manifest that lets them take long
// paths and run with the rights of whoever starts them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/version.hpp"

namespace zedar {
namespace {

// Inspects the resources built into the two executables without starting either of them. Both
// tests run once per Program, whose path locates the file and whose name must match the recorded
// original filename. The version test checks the text fields and the binary version numbers
// against program_version(), so a version changed in one place alone fails. The manifest test maps
// the file as data and searches the manifest for exact settings.
struct Program {
    const char* name;
    const char* path;
};

class Executable : public ::testing::TestWithParam<Program> {};

// Widens char by char, which is right for ASCII text such as the version and the program names.
std::wstring wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

// Reads one text field from the block for US English (0409) in Unicode (04B0). The value pointer
// leads into info, so the text is copied out on return. A missing or empty field gives an empty
// string, which then fails the caller's comparison.
std::wstring version_text(const std::vector<char>& info, const wchar_t* field) {
    void* value = nullptr;
    UINT size = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
    if (!::VerQueryValueW(info.data(), key.c_str(), &value, &size) || size == 0) return L"";
    return static_cast<const wchar_t*>(value);
}

TEST_P(Executable, CarriesTheProgramsVersion) {
    const std::wstring path = wide(GetParam().path);
    // The API demands this argument but merely sets it to zero.
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    const std::string_view banner = program_version();  // "ZEDAR V1.0a"
    // In "ZEDAR V1.0a" the " V" is found at 5, so the text from 7 on is "1.0a".
    const std::wstring version = wide(banner.substr(banner.find(" V") + 2));
    EXPECT_EQ(version_text(info, L"ProductName"), L"ZEDAR");
    EXPECT_EQ(version_text(info, L"ProductVersion"), version);
    EXPECT_EQ(version_text(info, L"FileVersion"), version);
    EXPECT_EQ(version_text(info, L"OriginalFilename"), wide(GetParam().name) + L".exe");

    void* fixed = nullptr;
    UINT fixed_size = 0;
    // The path "\" selects the fixed, language-independent block that holds the version as
    // numbers.
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", &fixed, &fixed_size));
    const auto& numbers = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    std::wstring from_numbers =
        std::to_wstring(HIWORD(numbers.dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(numbers.dwFileVersionMS));
    // The third number is the letter's place in the alphabet: 1 gives 'a', so 1, 0, 1 reads
    // "1.0a". Zero adds no letter.
    if (const WORD letter = HIWORD(numbers.dwFileVersionLS)) from_numbers += static_cast<wchar_t>(L'a' - 1 + letter);
    EXPECT_EQ(from_numbers, version) << "the letter counts as the third number";
    EXPECT_EQ(numbers.dwFileVersionMS, numbers.dwProductVersionMS);
    EXPECT_EQ(numbers.dwFileVersionLS, numbers.dwProductVersionLS);
}

TEST_P(Executable, CarriesTheManifest) {
    // Loaded as data, the image runs no code and has no imports resolved, yet its resources can be
    // looked up.
    const HMODULE image =
        ::LoadLibraryExW(wide(GetParam().path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr);
    const HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(found, nullptr) << "no manifest";
    // The resource memory belongs to the image, so the manifest is copied before FreeLibrary.
    const std::string manifest(static_cast<const char*>(::LockResource(::LoadResource(image, found))),
                               ::SizeofResource(image, found));
    ::FreeLibrary(image);
    // Matched as literal text: a different attribute order or spacing fails even where the XML
    // means the same.
    for (const char* setting :
         {R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>)",
          R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
          R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)"})
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
}

INSTANTIATE_TEST_SUITE_P(Programs, Executable,
                         ::testing::Values(Program{"zedar", ZEDAR_BINARY}, Program{"zedar-view", ZEDAR_VIEW_BINARY}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no hyphen in a test name, so "zedar-view" becomes
                             // "zedarview".
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace zedar
