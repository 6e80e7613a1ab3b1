#pragma once
// What a look at the board (zedar --check) noticed on its way: the cases a
// run goes past without a word, each in a file at a line or a record. The
// readers and the menu writer note them here when they are given a
// Findings; a run gives none, and then reads and writes exactly as it
// always does.
#include <string>
#include <utility>
#include <vector>

namespace zedar {

struct Finding {
    std::string file;   // the DOS file, as the sysop names it
    std::string place;  // "line 5", "record 3", "door 2"; empty for the whole file
    std::string what;   // what the run makes of it, in the sysop's terms
};

class Findings {
public:
    void note(std::string file, std::string place, std::string what) {
        all_.push_back({std::move(file), std::move(place), std::move(what)});
    }
    const std::vector<Finding>& all() const { return all_; }

private:
    std::vector<Finding> all_;
};

}  // namespace zedar
