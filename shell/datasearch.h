// Where the game finds its data when --data is not given: the current
// folder when it holds the eighteen files, then $XDG_DATA_HOME/vshoot
// (~/.local/share/vshoot), then the free pack installed with the game.
// When none holds them all, the one that holds the most (the current
// folder when none holds any).
#pragma once

#include <string>
#include <vector>

namespace vs {

struct DataSearch {
  std::string dir;                    // the folder to read ("" the current one)
  std::vector<std::string> searched;  // every folder looked at, in order
};

// The player's own folder of the game: $XDG_DATA_HOME/vshoot, else
// ~/.local/share/vshoot ("" when neither is set to an absolute path).
std::string user_data_dir();
// `installed` is the pack's folder of an installed game, a directory that
// main has checked ("" for none).
DataSearch find_data_dir(const std::string& installed);

}  // namespace vs
