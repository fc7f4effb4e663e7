// Replacing a small file of the player's whole and never half: the new
// bytes go to a temporary file beside it, reach the disk, and only then
// take its name, so a crash or a full disk leaves the old file or the new
// one, never a mix. A link is followed (the file it leads to is replaced,
// the link stays) and the file keeps its permissions.
#pragma once

#include <string>
#include <string_view>

namespace vs {

// Writes `bytes` as the file at `path`, creating the folders that lead to
// it. False with the reason in `error` (nothing changed then); a path that
// names something other than a regular file is never written.
bool replace_file(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vs
