/*
 * Asks the shell for a known folder, converts its path to UTF-8 and appends the game's subfolder,
 * which is not created here.
 */
#include "platform/win_folders.h"

// clang-format off
#include <windows.h>  // first: the others need its definitions
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include "platform/win_text.h"

namespace vs {

namespace {
std::string known_folder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::string found;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path != nullptr) found = narrow(path);
  // Needed after a failed call too; null is harmless, and `found` holds its own copy.
  CoTaskMemFree(path);
  return found;
}
}  // namespace

std::string windows_app_data_dir() {
  std::string dir = known_folder(FOLDERID_RoamingAppData);
  // Empty must stay empty: "\vshoot" alone would name a folder at the current drive's root.
  return dir.empty() ? dir : dir + "\\vshoot";
}

std::string windows_pictures_dir() {
  std::string dir = known_folder(FOLDERID_Pictures);
  return dir.empty() ? dir : dir + "\\vshoot";
}

}  // namespace vs
