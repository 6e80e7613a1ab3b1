#pragma once
// The level loop: for every configured level, in the order of ZEDAR.CFG, the
// file-area menu, the conference menu and, with "/D", the door menu, each
// complete and in place before the next is opened.
#include "config/colour_scheme.hpp"
#include "config/system_config.hpp"
#include "hostdata/host_lists.hpp"
#include "host/byte_stream.hpp"
#include "screen/screen.hpp"

namespace zedar {

// door_menus with "/D"; preview is the screen with "/P", else null. The
// menus replace those in base_path's DISPLAY directory.
void write_menus(const SystemConfig& config, const ColourScheme& scheme, const HostLists& lists, bool door_menus,
                 Screen* preview);

// The same menus, put into display (the BBS's DISPLAY directory or what
// stands for it).
void write_menus(const SystemConfig& config, const ColourScheme& scheme, const HostLists& lists, bool door_menus,
                 Screen* preview, FileDestination& display);

}  // namespace zedar
