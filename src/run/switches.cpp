/*
 * Joins the arguments into one upper-case text, then searches that text for each switch to fill
 * the typed options.
 */
#include "run/switches.hpp"

#include "text/text.hpp"

namespace zedar {
namespace {

bool switch_present(std::string_view switches, std::string_view name) { return find_text(switches, name) > 0; }

}  // namespace

Text joined_arguments(int argc, const char* const* argv) {
    Text line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line.push_back(' ');
        line.append(argv[i]);
    }
    return line;
}

Text make_switches(int argc, const char* const* argv) {
    Text line = trim_leading_blanks(joined_arguments(argc, argv));
    // The explicit length 2 keeps the NUL in the search set; when neither byte is found, npos
    // makes substr keep the whole line.
    line = line.substr(0, line.find_first_of(std::string_view("\r\0", 2)));
    for (char& c : line)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return line;
}

Switches parse_switches(std::string_view switches) {
    Switches options;
    options.preview = switch_present(switches, "/P");
    options.doors = switch_present(switches, "/D");
    // The longer switch is looked up only once its prefix is found: "/sfr" becomes "/SFR", matches
    // both and gives by_order_number, while "/SF" alone gives by_name.
    if (switch_present(switches, "/SF"))
        options.areas = switch_present(switches, "/SFR") ? AreaSort::by_order_number : AreaSort::by_name;
    if (switch_present(switches, "/SM"))
        options.conferences =
            switch_present(switches, "/SMN") ? ConferenceSort::by_network_tag : ConferenceSort::by_name;
    return options;
}

Switches read_switches(int argc, const char* const* argv) { return parse_switches(make_switches(argc, argv)); }

}  // namespace zedar
