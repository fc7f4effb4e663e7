// F12 screenshots: where they go and what they are called.
#pragma once

#include <ctime>
#include <string>

namespace vs {

// The folder for screenshots: $XDG_PICTURES_DIR/vshoot (from the
// environment, else from the desktop's ~/.config/user-dirs.dirs), else
// $XDG_DATA_HOME/vshoot/screenshots, else ~/.local/share/vshoot/screenshots.
// Empty when none of these can be named (no HOME).
std::string screenshot_dir();
// A new file in `dir` named for the local time `when`
// (vshoot-20261220-141503.png, then -2, -3... for more in the same second),
// the folder made if needed; empty with `error` set when it cannot be made.
std::string new_screenshot_path(const std::string& dir, std::time_t when, std::string& error);

}  // namespace vs
