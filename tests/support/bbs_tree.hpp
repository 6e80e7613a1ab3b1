#pragma once
// A temporary BBS tree for tests: a fresh directory, removed with everything
// in it when the tree goes out of scope. Files are named by DOS-ish relative
// names ("MWORK\FAREA.DAT", "display/DIRS10.BBS"), taken as written: the
// separators become the host's, letter case is kept, nothing is looked up.
//
//   BbsTree tree;
//   tree.write("ZEDAR.CFG", "\"" + tree.base_path() + "\",\"My BBS\",10\r\n");
//   tree.make_directory("MWORK");
//   ProgramRun run = tree.run({"/SF"});       // the real binary, in the tree
//   auto here = tree.enter();                 // or the tests' own process
#ifndef _WIN32
#include <stdlib.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.hpp"

namespace zedar::testing {

// Makes a directory the current one until it goes out of scope.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};

class BbsTree {
public:
    BbsTree() : root_(fresh_directory()) {}
    BbsTree(const BbsTree&) = delete;
    BbsTree& operator=(const BbsTree&) = delete;
    ~BbsTree() { remove_everything(); }

    const std::filesystem::path& root() const { return root_; }

    // The tree's root as ZEDAR.CFG names the BBS's root: ending in a backslash.
    std::string base_path() const { return root_.string() + "\\"; }

    std::filesystem::path path(std::string_view dos_name) const {
        std::string name(dos_name);
        std::replace(name.begin(), name.end(), '\\', '/');
        name.erase(0, name.find_first_not_of('/'));
        return name.empty() ? root_ : root_ / name;
    }

    // Writes the bytes as the file's whole content, making its directories.
    void write(std::string_view dos_name, std::string_view bytes) const {
        std::filesystem::path file = path(dos_name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    }

    void make_directory(std::string_view dos_name) const { std::filesystem::create_directories(path(dos_name)); }

    bool exists(std::string_view dos_name) const { return std::filesystem::exists(path(dos_name)); }

    std::string read(std::string_view dos_name) const {
        std::ifstream in(path(dos_name), std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path(dos_name).string());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every file and directory in the tree by its relative name, sorted:
    // shows what a run created, changed or left alone.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
            names.push_back(std::filesystem::relative(entry.path(), root_).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The tests' process works in the tree (or a directory in it) until the
    // result goes out of scope.
    WorkingDirectory enter(std::string_view dos_directory = "") const { return WorkingDirectory(path(dos_directory)); }

    // Runs a binary with the arguments in the tree (or a directory in it),
    // with no input, capturing its standard output and its standard error
    // (which is copied to the test's log as well).
    ProgramRun run_binary(const std::string& binary, const std::vector<std::string>& arguments,
                          std::string_view dos_directory = "") const {
        ProgramRun result = run_program(binary, arguments, path(dos_directory));
        std::fputs(result.errors.c_str(), stderr);
        return result;
    }

#ifdef ZEDAR_BINARY
    // The program under test, run in the tree.
    ProgramRun run(const std::vector<std::string>& arguments, std::string_view dos_directory = "") const {
        return run_binary(ZEDAR_BINARY, arguments, dos_directory);
    }
#endif

private:
    // A new directory of its own under the host's temporary directory.
    static std::filesystem::path fresh_directory() {
#ifdef _WIN32
        // Windows has no mkdtemp; a directory that already exists is never
        // taken, so a name another test holds is simply passed over.
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path name =
                std::filesystem::temp_directory_path() / ("zedar-tree-" + std::to_string(random()));
            std::error_code taken;
            if (std::filesystem::create_directory(name, taken)) return name;
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "zedar-tree-XXXXXX").string();
        if (::mkdtemp(pattern.data())) return pattern;
#endif
        throw std::runtime_error("cannot make a temporary BBS tree");
    }

    // A test may have taken permissions away; give them back on the way
    // down, so that nothing is left behind even when tests run as a user.
    void remove_everything() noexcept {
        std::error_code ignored;
        namespace fs = std::filesystem;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::recursive_directory_iterator it(root_, ignored), end; it != end; it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }

    std::filesystem::path root_;
};

}  // namespace zedar::testing
