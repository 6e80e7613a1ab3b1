/*
 * Plants board configurations in scratch directories, runs the generator's functions on them and
 * compares the problems they return and the drop-ins they write. The usual path is configure(),
 * then generate_units(), which writes under the unit directory, then instance_problem(), which
 * judges the configuration again and holds it against those drop-ins; so a check for changes needs
 * a generation before it. try_instance() gives the same drop-ins as text without writing them. The
 * tests run as root or as an ordinary account, and those that need root to set up files for
 * another account are skipped otherwise.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "units/generator.hpp"
#include "units/private_tmp.hpp"

namespace zedar {
namespace {

namespace fs = std::filesystem;

// A fresh directory in the given one, removed with everything in it.
class Scratch {
public:
    // Throws if no directory can be made, so a test never goes on with an empty path that the
    // destructor would then remove.
    explicit Scratch(const fs::path& in) {
        // mkdtemp writes the name it chose over the X's, so the pattern must be a string of its
        // own that can be changed.
        std::string pattern = (in / "zedar-generator-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch directory in " + in.string());
        // Links in the way are resolved here, so the paths the tests expect in messages are the
        // real ones.
        path_ = fs::canonical(pattern);
        // The board is read as another account when the tests run as root.
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    }
    // A copy would remove the directory while the other object still used it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        // The overload with an error code doesn't throw for a failed removal, which in a
        // destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Makes missing parent directories, so a test can name a deep path at once. The stream is a
// temporary, closed at the end of its statement, so the text is on disk before the mode is set.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    // Sets the mode whatever the umask is; the tests of who may change a file rest on it being
    // writable by its owner alone.
    chmod(file.c_str(), 0644);
}

// A file that can't be opened reads as empty text, so a missing drop-in shows up as a failed
// search or comparison and not as an exception.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The account a board's configuration names: the tests' own, or nobody
// where they run as root (the units never run as root).
std::string board_account() {
    if (geteuid() == 0) return "nobody";
    const passwd* own = getpwuid(geteuid());
    // An account without an entry in the password database is named by its number.
    return own ? own->pw_name : std::to_string(geteuid());
}

// Gives each test its own pair of directories, configurations in one and generated drop-ins in the
// other, both removed with scratch_ when the test ends.
class Generator : public testing::Test {
protected:
    Generator() : scratch_(fs::temp_directory_path()) {
        fs::create_directories(config_directory());
        fs::create_directories(unit_directory());
    }

    fs::path config_directory() const { return scratch_.path() / "zedar"; }
    fs::path unit_directory() const { return scratch_.path() / "generator"; }
    // The two program paths come back in the drop-ins' ExecStart= and ExecStartPre= lines, which
    // later tests compare word for word.
    GeneratorPlaces places() const {
        return {config_directory().string(), unit_directory().string(), "/usr/bin/zedar",
                "/usr/lib/systemd/system-generators/zedar-generator"};
    }
    // Serves both to plant the file and to build the expected message, so the two spell the path
    // alike.
    std::string config_file(const std::string& name) const { return (config_directory() / (name + ".conf")).string(); }
    void configure(const std::string& name, const std::string& text) const { write(config_file(name), text); }
    std::string service_dropin(const std::string& instance) const {
        return read(unit_directory() / ("zedar@" + instance + ".service.d") / "50-instance.conf");
    }
    // Lists the top level alone, sorted because a directory is read in no fixed order.
    std::vector<std::string> generated() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(unit_directory())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    Scratch scratch_;
};

// file is the configuration's name without .conf; instance is what must stand after zedar@ in the
// drop-in directory's name.
struct NameCase {
    const char* name;
    const char* file;
    const char* instance;
};

// Generator already brings GoogleTest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would bring that base a second time.
class NameNoUnitCarries : public Generator, public testing::WithParamInterface<NameCase> {};

// systemctl start 'zedar@bad name' asks for zedar@bad\x20name: that unit is
// the one that fails, saying why, though the template's condition cannot
// name the file.
TEST_P(NameNoUnitCarries, FailsTheStartSystemctlMakesOfIt) {
    configure(GetParam().file, "directory=/srv/zedar\nuser=bbs\n");
    const std::string reason = config_file(GetParam().file) +
                               ": a unit can't carry this name plainly: name the file with letters, digits, '_', '-' "
                               "and '.' only; mend it, then: systemctl daemon-reload";
    EXPECT_EQ(generate_units(places()), std::vector<std::string>{reason});
    const std::string dropin = service_dropin(GetParam().instance);
    // In systemd an empty assignment clears the conditions set so far. Without it the template's
    // condition would not find the file and the start would be skipped quietly instead of failing
    // with the reason.
    EXPECT_NE(dropin.find("\n[Unit]\nConditionPathExists=\n"), std::string::npos) << dropin;
    // The reason is looked for in two pieces, leaving the file's name between them unchecked.
    EXPECT_NE(dropin.find("Environment=\"ZEDAR_UNIT_PROBLEM=zedar: "), std::string::npos) << dropin;
    EXPECT_NE(dropin.find(": a unit can't carry this name plainly: "), std::string::npos) << dropin;
    // The service gets a drop-in to fail with; no path drop-in is made for a refused board.
    EXPECT_EQ(generated(), std::vector<std::string>{"zedar@" + std::string(GetParam().instance) + ".service.d"});
}

// A byte a unit name can't carry becomes \x and its two hex digits: a blank is \x20, and the é
// here is two UTF-8 bytes, so two escapes. A colon stays, yet the file is refused all the same. A
// backslash is escaped itself, 0x5c, so the file a\x20b gives a\x5cx20b and can't be confused with
// a file named "a b", whose unit is a\x20b.
INSTANTIATE_TEST_SUITE_P(Names, NameNoUnitCarries,
                         testing::Values(NameCase{"Blank", "bad name", "bad\\x20name"},
                                         NameCase{"NotAscii", "caf\xc3\xa9", "caf\\xc3\\xa9"},
                                         NameCase{"Colon", "a:b", "a:b"},
                                         NameCase{"Backslash", "a\\x20b", "a\\x5cx20b"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// The text is one the other tests use, so the names alone must rule these out: an empty name, a
// hidden file, and three that don't end in .conf.
TEST_F(Generator, HiddenAndOtherFilesAreNoInstances) {
    for (const char* file : {".conf", ".old.conf", "main.conf.dpkg-dist", "main.conf~", "notes.txt"})
        write(config_directory() / file, "directory=/srv/zedar\nuser=bbs\n");
    EXPECT_TRUE(generate_units(places()).empty());
    EXPECT_TRUE(generated().empty());
}

TEST_F(Generator, ProblemGoesToTheLogToTheStartAndToTheCheckAlike) {
    configure("preview", "directory=/srv/zedar\nswitches=/SF /P\nuser=bbs\n");
    const std::string reason = config_file("preview") +
                               ": line 2: /P draws the menus on a terminal, and a unit has none: take it out of "
                               "switches=; mend it, then: systemctl daemon-reload";
    // The same text is expected in three places: returned for the log, in the drop-in's
    // environment for the failing start, and from the check.
    EXPECT_EQ(generate_units(places()), std::vector<std::string>{reason});
    EXPECT_NE(service_dropin("preview").find("Environment=\"ZEDAR_UNIT_PROBLEM=zedar: " + reason + "\"\n"),
              std::string::npos);
    EXPECT_EQ(instance_problem(places(), "preview"), reason);
}

TEST_F(Generator, BoardInAPrivateTmpFolderIsRefused) {
    // Made in /var/tmp itself and not in the temporary directory the environment names, since the
    // message must give this folder.
    const Scratch board("/var/tmp");
    // The board is complete enough to be read, with its root in the same directory, so its place
    // is what gets it refused.
    write(board.path() / "ZEDAR.CFG", board.path().string() + "/\r\nTmp BBS\r\n10\r\n");
    configure("main", "directory=" + board.path().string() + "\nuser=" + board_account() + "\n");
    // Begins with the board's path, not the configuration's: the file's lines are well formed and
    // the place is the trouble.
    const std::string reason = board.path().string() +
                               ": lies in /var/tmp, which the unit's sandbox gives every run empty: keep the board "
                               "elsewhere, under /srv for one; mend it, then: systemctl daemon-reload";
    EXPECT_EQ(generate_units(places()), std::vector<std::string>{reason});
    EXPECT_EQ(instance_problem(places(), "main"), reason);
}

// A configuration and the way to it, planted in the scratch directory: the
// cause the generator must give, or empty when it must take the file.
struct Way {
    fs::path scratch;
    fs::path config_directory;
    fs::path file;  // main.conf there
};

constexpr const char* valid_config = "directory=/srv/zedar\nswitches=/SF /P\nuser=bbs\n";
// The end shared by the causes about who could change the file or its way.
constexpr const char* root_alone =
    "; root's service manager runs what a configuration says, so the file and its way must be root's alone";

// A directory with the given mode, its owner the account (nobody) or the
// tests' own.
fs::path folder(const fs::path& path, mode_t mode, bool the_accounts = false) {
    fs::create_directories(path);
    // Making the directory obeys the umask, so the mode is set again to be exact.
    chmod(path.c_str(), mode);
    // 65534 is the number nobody usually has, and the messages expect that name. Giving a file
    // away needs root, so cases that pass the_accounts set needs_root.
    if (the_accounts && chown(path.c_str(), 65534, 65534) != 0) throw std::runtime_error("no chown");
    return path;
}

// plant sets up the files and returns the cause to expect, or empty text when the way must be
// accepted. It is a plain function pointer, so the lambdas can't capture and take all paths from
// Way.
struct WayCase {
    const char* name;
    bool needs_root;  // to give files to another account
    std::string (*plant)(const Way&);
};

class ConfigurationWay : public Generator, public testing::WithParamInterface<WayCase> {};

// A configuration another account could change, or swap on the way to it,
// is refused with the reason, its start failing as every refusal's does;
// root's own links are followed.
TEST_P(ConfigurationWay, IsTakenOnlyWhenRootAloneCouldChangeIt) {
    // Skipped before anything is planted, as the chown calls would throw.
    if (GetParam().needs_root && geteuid() != 0) GTEST_SKIP() << "only root gives files to another account";
    const std::string cause = GetParam().plant({scratch_.path(), config_directory(), config_file("main")});
    // An empty cause stands for the complaint about /P in valid_config, so even the accepted way
    // has a message to compare.
    const std::string reason = config_file("main") + ": " +
                               (cause.empty() ? "line 2: /P draws the menus on a terminal, and a unit has none: take "
                                                "it out of switches="
                                              : cause) +
                               "; mend it, then: systemctl daemon-reload";
    EXPECT_EQ(generate_units(places()), std::vector<std::string>{reason});
    EXPECT_NE(service_dropin("main").find("Environment=\"ZEDAR_UNIT_PROBLEM=zedar: " + reason + "\"\n"),
              std::string::npos)
        << service_dropin("main");
    EXPECT_EQ(instance_problem(places(), "main"), reason);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConfigurationWay,
    testing::Values(
        WayCase{"RootsOwnLinksFollowed", false,
                [](const Way& way) {
                    // main.conf -> ../kept/../kept/preview.conf, then kept -> real, all root's.
                    write(folder(way.scratch / "real", 0755) / "preview.conf", valid_config);
                    // kept is a link to real, so the ".." after it must be taken from real's
                    // parent, the scratch directory, where kept is found again.
                    fs::create_directory_symlink(way.scratch / "real", way.scratch / "kept");
                    fs::create_symlink("../kept/../kept/preview.conf", way.file);
                    return std::string();
                }},
        WayCase{"LinkIntoAFolderEveryAccountMayWrite", false,
                [](const Way& way) {
                    // Mode 0757 lets others write but not the group. The file inside has 0644, so
                    // the folder is the one thing to complain about.
                    const fs::path shared = folder(way.scratch / "shared", 0757);
                    write(shared / "main.conf", valid_config);
                    fs::create_symlink("../shared/main.conf", way.file);
                    // The way as walked: from the link's folder up and into the shared one.
                    const fs::path walked = way.file.parent_path() / ".." / "shared";
                    return "every account can change " + walked.string() + ", a directory on its way" + root_alone;
                }},
        WayCase{"LinkIntoTheAccountsFolder", true,
                [](const Way& way) {
                    // The srv folder above stays with the tests' account; zedar alone is nobody's,
                    // and its owner may write there, so it is the directory named.
                    const fs::path theirs = folder(way.scratch / "srv" / "zedar", 0755, true);
                    write(theirs / "main.conf", valid_config);
                    fs::create_symlink(theirs / "main.conf", way.file);
                    return "the account nobody can change " + theirs.string() + ", a directory on its way" +
                           root_alone;
                }},
        WayCase{"DirectoryEveryAccountMayWrite", false,
                [](const Way& way) {
                    write(way.file, valid_config);
                    // The file itself stays at 0644, but whoever may write to its directory can
                    // put another file in its place.
                    chmod(way.config_directory.c_str(), 0757);
                    return "every account can change " + way.config_directory.string() + ", a directory on its way" +
                           root_alone;
                }},
        WayCase{"LinkOfTheAccount", true,
                [](const Way& way) {
                    write(folder(way.scratch / "real", 0755) / "main.conf", valid_config);
                    fs::create_symlink(way.scratch / "real" / "main.conf", way.file);
                    // lchown changes the link itself; chown would follow it and give away the
                    // target instead.
                    if (lchown(way.file.c_str(), 65534, 65534) != 0) throw std::runtime_error("no lchown");
                    return "the account nobody owns " + way.file.string() + ", a link on its way" + root_alone;
                }},
        WayCase{"FileEveryAccountMayWrite", false,
                [](const Way& way) {
                    write(way.file, valid_config);
                    // Write permission for others on the file, with its directory left as it was.
                    chmod(way.file.c_str(), 0646);
                    return std::string("every account can change it") + root_alone;
                }},
        WayCase{"FileOfTheAccount", true,
                [](const Way& way) {
                    write(way.file, valid_config);
                    // The mode is still 0644, so it is ownership that lets the account write.
                    if (chown(way.file.c_str(), 65534, 65534) != 0) throw std::runtime_error("no chown");
                    return std::string("the account nobody can change it") + root_alone;
                }},
        // Opened as a file is, it would wait for a writer for ever.
        WayCase{"Fifo", false,
                [](const Way& way) {
                    if (mkfifo(way.file.c_str(), 0644) != 0) throw std::runtime_error("no FIFO");
                    // No root_alone here: the kind of file is the cause, not who could change it.
                    return std::string("is no ordinary file");
                }}),
    [](const testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

// The board read as the account changes after systemd loaded its units:
// the start's check says so and what mends it, before the run meets a
// sandbox made for the board as it was.
class GeneratedBoard : public Generator {
protected:
    // Leaves each test with a readable board and the drop-ins made for it, the state right after a
    // reload. A skip here skips the test's body too.
    void SetUp() override {
        // Made under the current directory, since a board in a private tmp folder would be
        // refused.
        board_ = std::make_unique<Scratch>(fs::current_path());
        if (!private_tmp_folder(board_->path().string()).empty())
            GTEST_SKIP() << "the build tree lies in a private tmp folder, where no board may be";
        // Tries as nobody, without root's other groups, whether the directory can be entered. As
        // root the board is read as that account, and a closed directory higher up would fail
        // every test for a reason of the machine's.
        if (geteuid() == 0 &&
            std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups test -x '" + board_->path().string() + "'")
                            .c_str()) != 0)
            GTEST_SKIP() << "nobody can't reach the build tree";
        write(board_->path() / "ZEDAR.CFG", board_->path().string() + "/BBS/\r\nCheck BBS\r\n10\r\n");
        fs::create_directories(board_->path() / "BBS" / "DISPLAY");
        fs::create_directories(board_->path() / "BBS" / "MWORK");
        // These belong to the tests' account, so when it is root, nobody can write here only with
        // permissions for everyone.
        fs::permissions(board_->path() / "BBS", fs::perms::all, fs::perm_options::add);
        fs::permissions(board_->path() / "BBS" / "DISPLAY", fs::perms::all, fs::perm_options::add);
        fs::permissions(board_->path() / "BBS" / "MWORK", fs::perms::all, fs::perm_options::add);
        configure("main", "directory=" + board_->path().string() + "\nuser=" + board_account() + "\n");
        // An assertion, because without drop-ins made from a good board the later comparisons
        // would mean nothing.
        ASSERT_TRUE(generate_units(places()).empty());
    }
    fs::path bbs() const { return board_->path() / "BBS"; }

    std::unique_ptr<Scratch> board_;
};

TEST_F(GeneratedBoard, AsLoadedPassesTheCheck) {
    EXPECT_EQ(instance_problem(places(), "main"), "");
    const std::string dropin = service_dropin("main");
    // The "+" makes systemd run the check with full privileges even though the unit has a user.
    // The line carries both directories, so the check looks at the same places as the generation
    // did.
    EXPECT_NE(dropin.find("\nExecStartPre=+/usr/lib/systemd/system-generators/zedar-generator --check main " +
                          unit_directory().string() + " " + config_directory().string() + "\n"),
              std::string::npos)
        << dropin;
}

TEST_F(GeneratedBoard, DisplayInOtherLetterCaseAsksForAReload) {
    // The drop-in still names DISPLAY while the board now has Display, so the paths in
    // RequiresMountsFor= differ and the message shows the line as it would be written now.
    fs::rename(bbs() / "DISPLAY", bbs() / "Display");
    EXPECT_EQ(instance_problem(places(), "main"),
              config_file("main") + ": the board or this file changed since systemd loaded the units (now "
                                    "RequiresMountsFor=" +
                  board_->path().string() + " " + (bbs() / "Display").string() + "); run: systemctl daemon-reload");
}

TEST_F(GeneratedBoard, ChangedConfigurationAsksForAReload) {
    // The file is still valid; the added /D changes ExecStart=, and that is the line the message
    // gives.
    configure("main", "directory=" + board_->path().string() + "\nswitches=/D\nuser=" + board_account() + "\n");
    EXPECT_EQ(instance_problem(places(), "main"),
              config_file("main") + ": the board or this file changed since systemd loaded the units (now "
                                    "ExecStart=/usr/bin/zedar /D); run: systemctl daemon-reload");
}

TEST_F(GeneratedBoard, BrokenConfigurationSaysWhatIsWrongNow) {
    configure("main", "directory=" + board_->path().string() + "\nuser=root\n");
    EXPECT_EQ(instance_problem(places(), "main"),
              config_file("main") +
                  ": line 2: user=root: the unit never runs as root, so name the account that owns the BBS; mend "
                  "it, then: systemctl daemon-reload");
}

// Every run lists the board's directory and DISPLAY: one the account may
// enter but not list is refused at once, not by every run.
TEST_F(GeneratedBoard, DirectoryTheAccountCanEnterButNotListIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root makes a directory another account may enter but not list";
    for (const fs::path& directory : {board_->path(), bbs() / "DISPLAY"}) {
        // 0711 leaves others the right to enter but not to read, which is what listing needs.
        ASSERT_EQ(chmod(directory.c_str(), 0711), 0);
        EXPECT_EQ(instance_problem(places(), "main"),
                  directory.string() + ": can't list it as nobody: Permission denied (every run lists it); mend it, "
                                       "then: systemctl daemon-reload");
        // Opened again so that the next round has one closed directory, and the check passing in
        // between shows that the mode was the whole cause.
        ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
        EXPECT_EQ(instance_problem(places(), "main"), "") << directory;
    }
}

// A trial shows exactly what a reload writes, and writes nothing.
TEST_F(GeneratedBoard, TrialShowsTheDropinsAReloadWritesAndWritesNothing) {
    // Clears what SetUp generated, so a unit directory found after the trial could come from
    // nothing but the trial.
    fs::remove_all(unit_directory());
    const InstanceTrial trial = try_instance(places(), "main");
    EXPECT_EQ(trial.problem, "");
    EXPECT_FALSE(fs::exists(unit_directory()));
    // Run after the trial, and it makes the unit directory again, so its files are there to
    // compare with the trial's text.
    ASSERT_TRUE(generate_units(places()).empty());
    const fs::path service = unit_directory() / "zedar@main.service.d" / "50-instance.conf";
    const fs::path path = unit_directory() / "zedar@main.path.d" / "50-lists.conf";
    // Each file comes as a "# " line with its path, its bytes and a line break, the service's
    // before the path unit's.
    EXPECT_EQ(trial.dropins, "# " + service.string() + "\n" + read(service) + "\n# " + path.string() + "\n" + read(path) + "\n");
}

TEST_F(GeneratedBoard, TrialOfABrokenConfigurationGivesItsReason) {
    configure("main", "directory=" + board_->path().string() + "\nuser=root\n");
    const InstanceTrial trial = try_instance(places(), "main");
    EXPECT_EQ(trial.dropins, "");
    // Trial and check must agree word for word, so what an admin sees beforehand is what a start
    // would say.
    EXPECT_EQ(trial.problem, instance_problem(places(), "main"));
    EXPECT_NE(trial.problem.find("user=root: the unit never runs as root"), std::string::npos) << trial.problem;
}

TEST_F(GeneratedBoard, DropinsSystemdHasNotLoadedAskForAReload) {
    // The service's drop-in is left in place, so this shows that the check covers the path unit's
    // too. Board and configuration are as generated, and the message names no changed line.
    fs::remove_all(unit_directory() / "zedar@main.path.d");
    EXPECT_EQ(instance_problem(places(), "main"),
              config_file("main") +
                  ": the board or this file changed since systemd loaded the units; run: systemctl daemon-reload");
}

}  // namespace
}  // namespace zedar
