#pragma once
// The program's files on the host, named by DOS names: text and record files
// opened for reading, and menu files replaced whole. Every failure takes the
// error stop, naming the DOS file and the cause.
//
// The BBS tree often belongs to another account than the one running the
// program (root, from a scheduler). A symbolic link on the way to a file is
// followed only when it belongs to the running user, to the owner of what
// it points to or to root, and never to a file that does not exist; any other link
// stops the run at that file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/byte_stream.hpp"
#include "host/dos_names.hpp"

namespace zedar {

// An existing regular file, for reading. A file that is not there stops the
// run with when_missing as its reason where one is given (a list the
// switches ask for), else with the system's; a directory on the way that is
// not there stops it saying which.
std::unique_ptr<ByteSource> open_host_input(std::string_view dos_name, std::string_view when_missing = {});

// The first ordinary file that matches the DOS name (wildcards allowed), open
// for reading, and its name as the directory stores it; nothing when none
// matches. Directories, names beginning with "." and, where the file system
// keeps DOS attributes, hidden and system files don't count. The files
// found so are the run's configuration (ZEDAR.CFG, ZEDAR.CLR): as root,
// one that another account could change, or whose directories on the way
// another account could change, stops the run, saying to run as that
// account.
struct FoundInput {
    std::string name;
    std::unique_ptr<ByteSource> source;
};
std::optional<FoundInput> open_found_input(std::string_view dos_name);

// A file named by a host path, open for reading: a menu file the viewer
// shows. Its links are followed by the rule above, as the run follows
// them. The open itself does not wait, so a FIFO without a writer cannot
// hang it; reads wait as usual.
class ReadableFile {
public:
    explicit ReadableFile(const std::filesystem::path& path);
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    int fd() const noexcept { return fd_; }          // -1 when not opened
    int error() const noexcept { return error_; }    // errno of the failed open, 0 when refused
    bool is_directory() const noexcept { return directory_; }
    // Why the rule refused to open the file; empty when it did not.
    const std::string& refusal() const noexcept { return refusal_; }

private:
    int fd_ = -1;
    int error_ = 0;
    bool directory_ = false;
    std::string refusal_;
};

// A fixed-record file of the BBS for reading; created empty when it does not
// exist yet, as the BBS's own record access would create it.
std::unique_ptr<ByteSource> open_host_records(std::string_view dos_name);

// An existing file opened as open_host_input opens one, for a look that
// creates nothing (a record file the run would create); null when there is
// no file by that name. A directory on the way that is not there stops, as
// it stops the run.
std::unique_ptr<ByteSource> open_host_input_if_present(std::string_view dos_name);

// For a look that writes nothing: the file that a ReplacementDirectory of
// dos_directory would replace by that name, found and checked as the
// replacement checks it when the run opens it (the same stops), and open
// for reading; null when there is none yet.
std::unique_ptr<ByteSource> open_replaced_file(std::string_view dos_directory, std::string_view dos_file_name);

// A directory whose files are replaced whole (DISPLAY and its menus). Each
// file's new content goes to a temporary file beside it (one without a name
// where the file system allows) and is renamed over it at commit, after
// being flushed to disk, so that a reader sees the old file or the new one,
// never a half. The old file keeps its permission bits, and its owner and
// group where the running user may give them. A file that is no regular
// file, or has no write permission bit (whoever runs the program), is not
// replaced: the run stops when it is opened. A symbolic link allowed by the
// rule above gets its target replaced, not the link; on Windows a menu that
// is itself a link stops the run instead, and what it leads to stays.
//
// The directory is opened at the first file replaced; temporary files that
// runs killed before their end left in it are removed then, and its names
// are listed once: a file's name is looked up in that listing (as a DOS
// name is, without regard to case), which the run's own new files join.
class ReplacementDirectory final : public FileDestination {
public:
    // Where the new content goes before it takes the file's place: a file
    // without a name where the file system allows it (nothing can be left
    // behind), else a named one, which is how FAT, SMB and NFS are written
    // and what the tests ask for to take that way anywhere.
    enum class Temporaries { unnamed_where_possible, named };

    explicit ReplacementDirectory(std::string_view dos_directory,
                                  Temporaries temporaries = Temporaries::unnamed_where_possible);
    ReplacementDirectory(const ReplacementDirectory&) = delete;
    ReplacementDirectory& operator=(const ReplacementDirectory&) = delete;
    // Flushes what flush has not, as well as it can: the error stop is on
    // its way out, and the menus finished before it are to survive.
    ~ReplacementDirectory() override;

    // The DOS name of a file in the directory, as the sysop would write it.
    std::string dos_path(std::string_view dos_file_name) const override { return names_.dos_path(dos_file_name); }

    // The new content of a file; without commit, the old file stays.
    std::unique_ptr<ByteSink> replace(std::string_view dos_file_name) override;

    // Flushes the directories the renames changed, so that every file
    // replaced survives a power cut.
    void flush() override;

    // What the host keeps open for the directory.
    struct Host;

private:
    std::unique_ptr<Host> host_;
    DosDirectory names_;
    Temporaries temporaries_;
};

}  // namespace zedar
