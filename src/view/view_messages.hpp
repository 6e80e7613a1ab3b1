#pragma once
// The viewer's messages, one line each on standard error, naming what they
// are about. While menus are drawn on a terminal that is also where the
// messages go, they wait for the end, so that none is drawn into a menu and
// none is cleared away by the next.
#include <string>
#include <string_view>
#include <vector>

namespace zedar {

class ViewMessages {
public:
    explicit ViewMessages(bool hold_until_end) : hold_(hold_until_end) {}
    ViewMessages(const ViewMessages&) = delete;
    ViewMessages& operator=(const ViewMessages&) = delete;
    ~ViewMessages() { release(); }

    // "zedar-view: SUBJECT: PROBLEM"; a subject of no bytes leaves its part out.
    void say(std::string_view subject, std::string_view problem);
    bool any() const { return any_; }
    // Sends the messages held so far; later ones go out at once.
    void release();

private:
    bool hold_;
    bool any_ = false;
    std::vector<std::string> held_;
};

// A file name fit for a message line: a control byte in it shows as \xHH
// instead of reaching the terminal.
std::string printable_name(std::string_view name);

}  // namespace zedar
