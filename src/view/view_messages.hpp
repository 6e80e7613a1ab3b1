#pragma once
// The viewer's messages, one line each on standard error, naming what they
// are about, written as every reason is (pc/reasons.hpp). While menus are
// drawn on a terminal that is also where the messages go, they wait for the
// end, so that none is drawn into a menu and none is cleared away by the
// next.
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
    std::vector<std::string> held_;  // the reasons, as they are to be shown
};

}  // namespace zedar
