// Outputs that name one file, or the replay, the settings file or a data
// file: a bad command line, found on what the paths really name (links
// followed, also those that lead nowhere yet; hard links by device and
// inode; the data folder's names in any case, as the game finds them).
#include <strings.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/outfile.h"
#include "resources/datafiles.h"
#include "shell/options.h"

namespace vs {

namespace {

// Which file a path names: an existing regular file by its device and
// inode, a new one by its folder's device and inode and its name. Devices
// and pipes are no files of their own (--trace /dev/null --record
// /dev/null is fine): they get no identity.
struct FileIdentity {
  bool known = false;
  bool exists = false;
  dev_t dev = 0;  // the file's, or for a new file its folder's
  ino_t ino = 0;
  std::string name;  // a new file's name in that folder
  bool operator==(const FileIdentity& b) const {
    return known && b.known && exists == b.exists && dev == b.dev && ino == b.ino && name == b.name;
  }
  // A new file in the folder `dir` whose name is `file` in another case.
  bool in_folder_as(const FileIdentity& dir, const char* file) const {
    return known && !exists && dev == dir.dev && ino == dir.ino && ::strcasecmp(name.c_str(), file) == 0;
  }
};

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

FileIdentity identify(const std::string& path) {
  FileIdentity id;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return id;
  const std::string target = resolve_output_path(path);
  if (target.empty()) return id;  // links in a circle: the open says so
  if (::stat(target.c_str(), &st) == 0) {
    id.known = S_ISREG(st.st_mode);
    id.exists = true;
  } else if (::stat(folder_of(target).c_str(), &st) == 0) {
    id.known = true;
    id.name = target.substr(target.rfind('/') + 1);
  } else {
    // No such folder yet: the path itself, made absolute and plain.
    id.known = true;
    id.name = target;
    st = {};
  }
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  return id;
}

FileIdentity identify_folder(const std::string& dir) {
  FileIdentity id;
  struct stat st {};
  if (::stat(dir.empty() ? "." : dir.c_str(), &st) == 0) {
    id.known = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
  }
  return id;
}

struct NamedFile {
  std::string what;  // how the error line names it
  FileIdentity id;
};

}  // namespace

std::string clashing_outputs(const Options& o) {
  std::vector<NamedFile> outputs;
  const auto output = [&](const char* option, const std::string& path) {
    if (!path.empty()) outputs.push_back({std::string(option) + " \"" + path + "\"", identify(path)});
  };
  output("--trace", o.trace);
  output("--record", o.record);
  output("--audio-out", o.audio_out);
  for (const ShotRequest& s : o.shots) output("--shot", s.file);
  for (size_t i = 0; i < outputs.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (outputs[i].id == outputs[j].id) return outputs[j].what + " and " + outputs[i].what + " name the same file";
  std::vector<NamedFile> inputs;
  if (!o.replay.empty()) inputs.push_back({"the replay file", identify(o.replay)});
  // The player's settings, read at start-up and written back when a setting changes.
  if (!o.settings_file.empty()) inputs.push_back({"the settings file", identify(o.settings_file)});
  for (const char* name : DATA_FILES)
    inputs.push_back({std::string("the data file \"") + name + "\"", identify(data_file_path(o.data, name))});
  for (const NamedFile& out : outputs)
    for (const NamedFile& in : inputs)
      if (out.id == in.id) return out.what + " is " + in.what + ": it would be overwritten";
  // A new file in the data folder whose name the game would read as a
  // data file (gpics.pcx where the folder holds GPICS.PCX, or none yet).
  const FileIdentity data_dir = identify_folder(o.data);
  for (const NamedFile& out : outputs)
    for (const char* name : DATA_FILES)
      if (out.id.in_folder_as(data_dir, name))
        return out.what + " is the data file \"" + name + "\": it would be read as one";
  return {};
}

}  // namespace vs
