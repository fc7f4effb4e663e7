// The player's folders on Windows, where the XDG folders of other systems
// have no meaning: the game's data, screenshots and settings live under
// the roaming application data (%APPDATA%\vshoot), its screenshots in the
// Pictures folder. Only the Windows build has these (win_folders.cpp).
#pragma once

#include <string>

namespace vs {

// %APPDATA%\vshoot ("" when the system names no such folder).
std::string windows_app_data_dir();
// The player's Pictures folder with \vshoot ("" when there is none).
std::string windows_pictures_dir();

}  // namespace vs
