#pragma once
// The viewer's three ways of showing menus; each gives the exit code.
#include <string>
#include <vector>

#include "view/view_messages.hpp"

namespace zedar {

// Files, and directories standing for their menu files, on the terminal.
int view_on_terminal(const std::vector<std::string>& names);
int view_as_ansi_art(const std::string& file, ViewMessages& messages);
int view_as_html_page(const std::string& directory, ViewMessages& messages);

// Every byte to standard output; false (with errno set) when that fails.
bool write_standard_output(std::string_view bytes);
// What went wrong with the last write, for a message.
std::string output_problem();

}  // namespace zedar
