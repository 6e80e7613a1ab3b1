#pragma once
// The directories a run walks to reach its files, kept open for the rest of
// the run. FAREA.DAT and MCONF.DAT share a directory: each directory the
// run opens files in is walked to once, checked by the rule for links once,
// and every later file in it or below it continues from the directory as
// it was reached then. A directory swapped for something else meanwhile
// changes nothing for those: the one kept is the one that was checked. The
// directories above it are not kept: a walk to a new directory (DISPLAY,
// the doors' directory) meets them as they are now, by the rule.
//
// Only while a KeptDirectories lives; without one every file is walked to
// from the start, as a program that changes its current directory between
// files (a test) needs. Where the host has nothing to keep, it does nothing.
namespace zedar {

class KeptDirectories {
public:
    KeptDirectories();
    KeptDirectories(const KeptDirectories&) = delete;
    KeptDirectories& operator=(const KeptDirectories&) = delete;
    // Closes them; one inside another keeps nothing of its own.
    ~KeptDirectories();

private:
    bool outermost_;
};

}  // namespace zedar
