#pragma once
// The viewer's tests drive it in a tmux pane of its own: start it, look at
// the pane while it waits, type keys, wait for its end.
#include "support/tmux_pane.hpp"

namespace zedar::view_testing {

using ViewerPane = testing::TmuxPane;

}  // namespace zedar::view_testing
