/*
 * Turns the text of a settings file into changes to an Options value, and writes one changed
 * setting back into that text. options_with_settings finds the path, reads the file into a
 * SettingsText and applies it line by line. save_setting takes the other way: read, change one
 * line, join, replace the file. Both go through read_settings_text, whose usable flag must be
 * checked before the lines are applied or written. Inside the file, a helper that returns a string
 * reports an error with it, and empty means success.
 */
#include "shell/settingsfile.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/replace_file.h"
#if defined(_WIN32)
#include "platform/win_folders.h"
#endif

namespace vs {

namespace {

std::string_view trimmed(std::string_view s) {
  // '\r' counts as space, so files with DOS line ends parse like any others.
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// A line without its comment: what "NAME = VALUE" is read from.
std::string_view content(std::string_view line) { return trimmed(line.substr(0, line.find('#'))); }

// Valid UTF-8 without NUL bytes: what a text editor wrote, not something
// else put in the file's place.
bool is_text(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return false;
    // The top bits of the first byte give the length of the sequence, 0 for a byte that cannot
    // start one. 0xC3 >> 5 is 6, so two bytes; a lone 0x80 matches no case and the text is
    // refused.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Must come before the loop below, which would otherwise read past the end when the last
    // sequence is cut short.
    if (n == 0 || i + n > bytes.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// "key Left Shift": the word and what follows it, or "" when `left` does
// not start with that word.
std::string_view after_word(std::string_view left, std::string_view word) {
  // A longer `left` is required, so the index below stays in range. "key" alone gives "", and so
  // does "keyboard", as no blank follows the word.
  if (left.size() <= word.size() || left.substr(0, word.size()) != word) return {};
  const char gap = left[word.size()];
  return gap == ' ' || gap == '\t' ? trimmed(left.substr(word.size())) : std::string_view{};
}

// "name" in quotes, for the messages.
std::string quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s).push_back('"');
  return q;
}

std::string home_expanded(std::string_view value) {
  const char* home = std::getenv("HOME");
  // Only a leading "~/" is replaced. substr(1) keeps the slash: with HOME at /home/me, "~/a.txt"
  // becomes "/home/me/a.txt".
  if (value.substr(0, 2) == "~/" && home != nullptr && *home != '\0') return home + std::string(value.substr(1));
  return std::string(value);
}

std::string bind_key(std::string_view key, std::string_view value, Options& o) {
  const int sc = scancode_named(key);
  if (sc < 0) return "no key is named " + quoted(key) + " (keys are named as SDL names them: Z, Left Shift, Keypad 8)";
  Action a{};
  if (!action_named(value, a) || !is_game_key(a))
    return quoted(value) + " is not a game key (Up, Down, Left, Right, Ctrl, A, Enter, Esc, Space or none)";
  // Bindings are appended in file order; a second line for the same key does not remove the first
  // entry.
  o.bindings.keys.push_back({sc, a});
  return {};
}

std::string bind_button(std::string_view button, std::string_view value, Options& o) {
  const int b = button_named(button);
  if (b < 0) return "no controller button is named " + quoted(button) + " (a, b, x, y, back, start, leftshoulder, ...)";
  Action a{};
  // Unlike bind_key, there is no is_game_key test here, so a button may also take fire, special or
  // pause.
  if (!action_named(value, a)) return quoted(value) + " is not a game key, fire, special or pause";
  o.bindings.buttons.push_back({b, a});
  return {};
}

std::string apply_option(std::string_view name, std::string_view value, Options& o) {
  const OptionDoc* doc = find_option_named(name);
  // A line such as "= 2" has an empty name and is refused whatever the lookup returns.
  if (doc == nullptr || name.empty()) return "no setting is named " + quoted(name);
  if (doc->use == OptionUse::command_line)
    return quoted(name) + " belongs on the command line, not in the settings file";
  const std::string v = doc->kind == OptionArg::text ? home_expanded(value) : std::string(value);
  return set_option(*doc, v, o, name);
}

// What is wrong with one line, "" when it was applied (or says nothing).
std::string apply_line(std::string_view line, Options& o) {
  const std::string_view text = content(line);
  if (text.empty()) return {};
  // The first '=' divides the line, so a value may contain more of them. "key Left Shift = A"
  // gives "key Left Shift" and "A", which goes to bind_key.
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return "not NAME = VALUE";
  const std::string_view left = trimmed(text.substr(0, eq)), value = trimmed(text.substr(eq + 1));
  if (const std::string_view key = after_word(left, "key"); !key.empty()) return bind_key(key, value, o);
  if (const std::string_view button = after_word(left, "button"); !button.empty()) return bind_button(button, value, o);
  return apply_option(left, value, o);
}

}  // namespace

std::string settings_path(const Options& cmd) {
  if (!cmd.config.empty()) return cmd.config;
  // Comes after the test of --config: a headless or scripted run reads a file only when one is
  // named.
  if (cmd.headless || scripted_run(cmd)) return {};
#if defined(_WIN32)
  const std::string app = windows_app_data_dir();
  return app.empty() ? app : app + "\\vshoot.conf";
#else
  // A relative or empty XDG_CONFIG_HOME is ignored and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
    return join_path(join_path(xdg, "vshoot"), "vshoot.conf");
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return join_path(home, ".config/vshoot/vshoot.conf");
#endif
  return {};
}

SettingsText parse_settings_text(std::string_view bytes) {
  SettingsText t;
  if (!is_text(bytes)) {
    t.usable = false;
    t.problem = "not a text file: not read, and left as it is";
    return t;
  }
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    // A '\r' before the line feed stays in the stored line, so that writing it back keeps it.
    // Without a final line feed, the rest of the text is the last line.
    t.lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return t;
}

SettingsText read_settings_text(const std::string& path) {
  struct stat st {};
  // A missing file stays usable with no lines: applying it does nothing, and save_setting can
  // start a new one. Any other stat failure falls through to the read, which supplies the reason.
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    SettingsText t;
    t.missing = true;
    return t;
  }
  std::vector<uint8_t> bytes;
  std::string why;
  const ReadStatus r = read_whole_file(path, MAX_SETTINGS_BYTES, bytes, why);
  if (r != ReadStatus::ok) {
    SettingsText t;
    t.usable = false;
    t.problem = r == ReadStatus::too_large ? "too large for a settings file: not read, and left as it is" : why;
    return t;
  }
  return parse_settings_text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void apply_settings(const SettingsText& t, const std::string& path, Options& o, std::vector<std::string>& problems) {
  if (!t.usable) {
    problems.push_back(path + ": " + t.problem);
    return;
  }
  // A bad line does not stop those after it. Line numbers in the messages count from 1.
  for (size_t i = 0; i < t.lines.size(); ++i)
    if (const std::string error = apply_line(t.lines[i], o); !error.empty())
      problems.push_back(path + ":" + std::to_string(i + 1) + ": " + error + " (line skipped)");
}

void set_setting(SettingsText& t, std::string_view name, std::string_view value) {
  const std::string fresh = std::string(name) + " = " + std::string(value);
  // Searches from the end, so of several lines with this name the one applied last is changed. A
  // setting that is commented out has no content and never matches.
  for (size_t i = t.lines.size(); i-- > 0;) {
    const std::string_view line = t.lines[i], text = content(line);
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos || trimmed(text.substr(0, eq)) != name) continue;
    // The indentation before the setting and everything after its value
    // (the spaces, the comment, a DOS line end) stay as the player wrote them.
    const size_t start = static_cast<size_t>(text.data() - line.data());
    // `text` is a view into `line`, which is what makes the pointer difference above valid. For "
    // scale = 2  # big", start is 2 and text is 9 long, so rest is "  # big".
    const std::string rest(line.substr(start + text.size()));
    t.lines[i] = std::string(line.substr(0, start)) + fresh + rest;
    return;
  }
  t.lines.push_back(fresh);
}

std::string settings_bytes(const SettingsText& t) {
  std::string out;
  // Each line gets a line feed, so a file that lacked the last one gains it.
  for (const std::string& line : t.lines) out.append(line).push_back('\n');
  return out;
}

std::string save_setting(const std::string& path, std::string_view name, std::string_view value) {
  SettingsText t = read_settings_text(path);
  // Stops before the write, so a file that could not be read as text is not replaced.
  if (!t.usable) return path + ": " + t.problem;
  set_setting(t, name, value);
  std::string error;
  if (!replace_file(path, settings_bytes(t), error)) return path + ": " + error;
  return {};
}

Parse options_with_settings(int argc, const char* const* argv, Options& o, std::string& out) {
  // The first pass works on a copy, because the path must be known before the file can be applied
  // to `o`. If that pass ends the run, `o` is unchanged.
  Options command_line = o;  // what the caller set already (the generator --help names)
  if (const Parse p = parse_options(argc, argv, command_line, out); p != Parse::run) return p;
  const std::string path = settings_path(command_line);
  if (!path.empty()) apply_settings(read_settings_text(path), path, o, o.notices);
  o.settings_file = path;
  const Parse p = parse_options(argc, argv, o, out);
  // The window the file remembers gives way to a --scale of this run.
  if (command_line.scale != 0 && command_line.geometry.w == 0) o.geometry = {};
  return p;
}

}  // namespace vs
