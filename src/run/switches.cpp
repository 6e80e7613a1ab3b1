#include "run/switches.hpp"

#include "text/text.hpp"

namespace zedar {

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
    line = line.substr(0, line.find_first_of(std::string_view("\r\0", 2)));
    for (char& c : line)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return line;
}

bool switch_present(std::string_view switches, std::string_view name) {
    return !switches.empty() && find_text(switches, name) > 0;
}

}  // namespace zedar
