// The floor of a ZEDAR run: the least work that can leave the same menu files
// behind in the same way. It holds every menu's final bytes already (they are
// built into the program from a reference run), and for each menu does only
// what replacing a menu whole takes: a temporary file in the same directory,
// the bytes written, flushed to disk, renamed over the old menu.
//
//   zedar_floor [--sync-directory] DISPLAY_DIRECTORY
//   zedar_floor --safe DISPLAY_DIRECTORY [INPUT_FILE...]
//
// With --sync-directory the directory is also flushed after every rename: on
// a disk that shows what a flush per menu would cost.
//
// With --safe each menu is replaced the way zedar's guarantees ask, and no
// cheaper: the old menu looked at once (its type, mode and owner are kept),
// the new bytes written into an unnamed file of the directory (nothing is
// left behind by a kill), flushed, given a hidden name, renamed over the old
// menu; the directory flushed once at the end. It first reads each input
// file whole, in blocks as zedar reads its lists. The gap between the two
// floors is what the guarantees and the reading cost; zedar's own work (the
// parsing, the orders, the cells) is the rest.
//
// The bundle of menus is a sequence of: file name, NUL, decimal size, NUL,
// the file's bytes; in the order the program writes them. It is built into
// the executable (.incbin), so that the floor, like the program, starts with
// nothing but its own image and reads no input file. The build puts the
// bundle at ZEDAR_FLOOR_BUNDLE; bench/run-bench writes it from a reference
// run before it builds the floor.
//
// The floor is an ordinary C++ program built with the same flags and linked
// to the same C++ runtime as zedar, so the cost of starting a process is the
// same on both sides of the comparison.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#ifndef ZEDAR_FLOOR_BUNDLE
#error "ZEDAR_FLOOR_BUNDLE must name the bundle of menu files"
#endif

// The bundle, as a read-only byte range of the executable.
asm(".section .rodata\n"
    ".balign 64\n"
    ".globl zedar_floor_bundle_begin\n"
    ".hidden zedar_floor_bundle_begin\n"
    "zedar_floor_bundle_begin:\n"
    ".incbin \"" ZEDAR_FLOOR_BUNDLE "\"\n"
    ".globl zedar_floor_bundle_end\n"
    ".hidden zedar_floor_bundle_end\n"
    "zedar_floor_bundle_end:\n"
    ".previous\n");

extern "C" const char zedar_floor_bundle_begin[];
extern "C" const char zedar_floor_bundle_end[];

namespace {

struct MenuBytes {
    std::string_view name;
    std::string_view bytes;
};

[[noreturn]] void fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "zedar_floor: %s %s failed\n", what, path.c_str());
    std::exit(1);
}

std::vector<MenuBytes> menus_in_bundle() {
    std::vector<MenuBytes> menus;
    std::string_view rest(zedar_floor_bundle_begin,
                          static_cast<std::size_t>(zedar_floor_bundle_end - zedar_floor_bundle_begin));
    while (!rest.empty()) {
        std::size_t name_end = rest.find('\0');
        std::size_t size_end = rest.find('\0', name_end + 1);
        if (size_end == std::string_view::npos) fail("reading the bundle", "");
        std::string_view name = rest.substr(0, name_end);
        std::size_t size = std::stoul(std::string(rest.substr(name_end + 1, size_end - name_end - 1)));
        if (size > rest.size() - size_end - 1) fail("reading the bundle", std::string(name));
        menus.push_back({name, rest.substr(size_end + 1, size)});
        rest.remove_prefix(size_end + 1 + size);
    }
    return menus;
}

void write_all(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("write", path);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The one pattern that replaces a menu whole: a reader of the directory
// sees the old file or the new one.
void replace_file(const std::string& directory, const MenuBytes& menu, const std::string& pid, bool sync_directory) {
    std::string target = directory + "/" + std::string(menu.name);
    std::string temporary = directory + "/." + std::string(menu.name) + "." + pid + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail("open", temporary);
    write_all(fd, menu.bytes, temporary);
    if (::fsync(fd) != 0) fail("fsync", temporary);
    if (::close(fd) != 0) fail("close", temporary);
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail("rename", target);
    if (!sync_directory) return;
    int directory_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd < 0 || ::fsync(directory_fd) != 0 || ::close(directory_fd) != 0) fail("fsync", directory);
}

// The same replacement with zedar's guarantees, through the directory's
// descriptor as zedar reaches it.
void replace_file_safely(int directory, const MenuBytes& menu, const std::string& pid) {
    const std::string name(menu.name);
    struct stat old_menu {};
    if (::fstatat(directory, name.c_str(), &old_menu, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT) fail("stat", name);
    int fd = ::openat(directory, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (fd < 0) fail("open", name);
    struct stat made {};
    if (::fstat(fd, &made) != 0) fail("stat", name);
    write_all(fd, menu.bytes, name);
    if (::fsync(fd) != 0) fail("fsync", name);
    const std::string temporary = "." + name + "." + pid + ".tmp";
    if (::linkat(fd, "", directory, temporary.c_str(), AT_EMPTY_PATH) != 0) fail("link", temporary);
    if (::close(fd) != 0) fail("close", temporary);
    if (::renameat(directory, temporary.c_str(), directory, name.c_str()) != 0) fail("rename", name);
}

void read_whole(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("open", path);
    static char block[65536];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;)
        if (n < 0 && errno != EINTR) fail("read", path);
    if (::close(fd) != 0) fail("close", path);
}

void replace_all_safely(const std::string& directory_path, const std::vector<MenuBytes>& menus, const std::string& pid) {
    int directory = ::open(directory_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) fail("open", directory_path);
    for (const MenuBytes& menu : menus) replace_file_safely(directory, menu, pid);
    if (::fsync(directory) != 0 || ::close(directory) != 0) fail("fsync", directory_path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pid = std::to_string(::getpid());
    if (argc >= 3 && std::string_view(argv[1]) == "--safe") {
        for (int k = 3; k < argc; ++k) read_whole(argv[k]);
        replace_all_safely(argv[2], menus_in_bundle(), pid);
        return 0;
    }
    const bool sync_directory = argc == 3 && std::string_view(argv[1]) == "--sync-directory";
    if (argc != 2 && !sync_directory) {
        std::fprintf(stderr, "usage: zedar_floor [--sync-directory] DISPLAY_DIRECTORY\n"
                             "       zedar_floor --safe DISPLAY_DIRECTORY [INPUT_FILE...]\n");
        return 2;
    }
    const std::string directory = argv[argc - 1];
    for (const MenuBytes& menu : menus_in_bundle()) replace_file(directory, menu, pid, sync_directory);
    return 0;
}
