#pragma once
// Runs of the program as other accounts than the tests' own. CI runs the
// tests as root, and root may do anything: what an account may not do is
// shown by starting the program as that account (setpriv drops to it), on
// files the test gave to the accounts concerned (only root can).
//
//   if (!testing::can_run_as_other_accounts()) GTEST_SKIP();
//   ProgramRun run = testing::run_as(tree, testing::nobody, {"/D"}, "bbs");
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/bbs_tree.hpp"

namespace zedar::testing {

struct Account {
    uid_t uid;
    gid_t gid;
};

// Two unprivileged accounts that own nothing on the system: nobody, and one
// number below it for a second account (a BBS's own, say).
inline constexpr Account nobody{65534, 65534};
inline constexpr Account second_account{65533, 65533};
inline constexpr Account root{0, 0};

// The tests' process may hand files to other accounts and start programs as them.
inline bool can_run_as_other_accounts() { return ::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) == 0; }

inline ProgramRun run_binary_as(const BbsTree& tree, Account account, const std::string& binary,
                                const std::vector<std::string>& arguments, std::string_view dos_directory = "") {
    if (account.uid == ::geteuid()) return tree.run_binary(binary, arguments, dos_directory);
    std::vector<std::string> words = {"--reuid=" + std::to_string(account.uid),
                                      "--regid=" + std::to_string(account.gid), "--clear-groups", binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return tree.run_binary("/usr/bin/setpriv", words, dos_directory);
}

#ifdef ZEDAR_BINARY
// Whether the account may start the program where the build put it. A
// native program is opened by the start itself, while root's rights last;
// under an emulator the program is a script and a binary that the account
// must read on its own, which a checkout in a private folder forbids.
inline bool can_start_program_as(Account account) {
#ifdef ZEDAR_UNDER_EMULATOR
    if (account.uid == ::geteuid()) return true;
    static const bool readable =
        std::system(("/usr/bin/setpriv --reuid=" + std::to_string(account.uid) + " --regid=" +
                     std::to_string(account.gid) + " --clear-groups test -r '" + ZEDAR_BINARY + "'")
                        .c_str()) == 0;
    return readable;
#else
    (void)account;
    return true;
#endif
}
inline constexpr const char* program_out_of_reach =
    "the account cannot read the emulated program: the checkout lies in a private folder";

inline ProgramRun run_as(const BbsTree& tree, Account account, const std::vector<std::string>& arguments,
                         std::string_view dos_directory = "") {
    return run_binary_as(tree, account, ZEDAR_BINARY, arguments, dos_directory);
}
#endif

}  // namespace zedar::testing
