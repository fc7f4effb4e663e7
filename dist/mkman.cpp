// Writes the manual page vshoot.6 from the game's own option table and
// controls text, so --help and the manual never disagree; with --mkdata the
// page of the installed generator, vshoot-mkdata.6.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bindings.h"
#include "shell/options.h"

namespace {

// Text for roff: a leading dot or quote would start a request, a backslash
// an escape, and '-' is a hyphen unless escaped.
std::string roff(const std::string& s) {
  // Escaping is done character by character, and every backslash is turned into \e. Text that
  // already holds roff markup must therefore not pass through here; callers keep font changes in
  // their printf formats and escape only the strings they insert.
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  // This comes after the loop because the guard \& has a backslash of its own, which the loop
  // would turn into \e. Only the first character of the whole string is guarded, which is why
  // section calls roff once per line. Example: ".conf" becomes "\&.conf".
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

// The controls and data sections of --help, as indented lines.
void section(const char* title, const std::string& text) {
  // No-fill mode keeps the line breaks of the text as they are; it stays on until the .fi below,
  // so the two must remain paired.
  std::printf(".SH %s\n.nf\n", title);
  size_t start = 0;
  while (start < text.size()) {
    // For a last line without a newline, find gives npos; the count end - start is then larger
    // than what is left and substr stops at the end of the text. A final newline adds no empty
    // line, and an empty text prints only the frame.
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    // The first two characters are dropped as indentation without a look at what they are; lines
    // of two characters or fewer are printed whole. Cutting before roff matters: in "  .x" the dot
    // becomes the first character only after the cut, and is then guarded.
    std::printf("%s\n", roff(line.size() > 2 ? line.substr(2) : line).c_str());
  }
  std::printf(".fi\n");
}

// Names as a comma-separated paragraph.
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  // The separator goes before each name once something has been written, so "a" and "b" give "a,
  // b" and an empty list gives an empty string.
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The settings file: its place, its lines, the names it takes (the table's
// options that are not for one run only) and the names of keys and buttons,
// as SDL gives them.
void settings_section() {
  std::vector<std::string> settings, actions;
  // substr(2) takes off the two dashes, so "--fullscreen" is listed as "fullscreen". Names in the
  // table need at least two characters, or substr throws.
  for (const vs::OptionDoc& d : vs::option_table())
    if (d.use == vs::OptionUse::anywhere) settings.push_back(std::string(d.name).substr(2));
  for (const char* a : vs::action_names) actions.push_back(a);
  std::printf(
      ".SH SETTINGS\n"
      "A windowed run reads \\fI$XDG_CONFIG_HOME/vshoot/vshoot.conf\\fR "
      "(\\fI~/.config/vshoot/vshoot.conf\\fR), or the file of \\fB\\-\\-config\\fR; a "
      "headless or scripted run reads one only through \\fB\\-\\-config\\fR. One setting a line, "
      "\\fINAME\\fR = \\fIVALUE\\fR, text after # ignored; a NAME is a long option without its dashes, "
      "with the value that option takes, yes or no for the options without one (fullscreen = yes). "
      "The command line wins over the file. A line that cannot be read is named with its file and "
      "line and skipped. The game writes the file, keeping every other line, when full screen is "
      "switched with Alt+Enter or F11, and the window's size and place (geometry) as it is closed.\n");
  // The string returned by roff lives until the end of the full statement, so its c_str() is valid
  // for the whole printf call.
  std::printf(".PP\nNames: %s.\n", roff(listed(settings)).c_str());
  std::printf(
      ".PP\n\\fBkey\\fR \\fIKEY\\fR = \\fIGAMEKEY\\fR makes the key KEY (named by its position) act as "
      "GAMEKEY, one of Up, Down, Left, Right, Ctrl, A, Enter, Esc, Space, or none (the key does nothing); "
      "\\fBbutton\\fR \\fIBUTTON\\fR = \\fIACTION\\fR does the same for a game controller's "
      "button, ACTION being a game key or fire, special or pause. Every other key and button keeps its "
      "meaning; recordings hold the game's keys. Actions: %s.\n",
      roff(listed(actions)).c_str());
  // Names can be punctuation: a backslash key is printed as \e and a minus as \-.
  std::printf(".PP\nKeys: %s.\n", roff(listed(vs::key_names())).c_str());
  std::printf(".PP\nButtons: %s.\n", roff(listed(vs::button_names())).c_str());
}

}  // namespace

// The generator as installed: vshoot-mkdata.
void mkdata_page() {
  // The empty argument is the date field; left blank, the page does not depend on the day it is
  // built. VSHOOT_VERSION must expand to a C string and goes in unescaped.
  std::printf(".TH VSHOOT\\-MKDATA 6 \"\" \"vshoot %s\" \"Games\"\n", VSHOOT_VERSION);
  std::printf(".SH NAME\nvshoot\\-mkdata \\- write the free data pack of vshoot\n");
  std::printf(
      ".SH SYNOPSIS\n.B vshoot\\-mkdata\n[\\fB\\-\\-preview\\fR] [\\fB\\-\\-lang\\fR \\fIko\\fR|\\fIen\\fR] "
      "\\fIDIR\\fR\n.br\n.B vshoot\\-mkdata \\-\\-icon\n\\fIN\\fR \\fIFILE\\fR\n");
  std::printf(
      ".SH DESCRIPTION\n"
      "Writes the eighteen data files that \\fBvshoot\\fR(6) reads into \\fIDIR\\fR (made when it does not "
      "exist), all drawn and composed by the program itself: the pictures, sprite sheets, tiles, "
      "fonts, sound effects and music. Two runs give byte\\-identical files. Play them with "
      "\\fBvshoot \\-\\-data\\fR \\fIDIR\\fR. Files of these names already in \\fIDIR\\fR are replaced: "
      "give it a folder of its own, never the one holding the original game's files. It refuses to "
      "write into the player's own data folder (\\fI$XDG_DATA_HOME/vshoot\\fR, "
      "\\fI~/.local/share/vshoot\\fR) when that already holds game files.\n");
  // These options are written by hand, unlike those of the main page, so a change to the
  // generator's options has to be made here and in the synopsis above.
  std::printf(
      ".SH OPTIONS\n"
      ".TP\n.B \\-\\-preview\nalso write PNG contact sheets of the art (\\fIpreview_*.png\\fR) for review\n"
      ".TP\n.B \\-\\-lang \\fIko\\fR|\\fIen\\fR\nthe edition: Korean captions (ko, the default) or English "
      "ones (en, played with \\fBvshoot \\-\\-lang en\\fR)\n"
      ".TP\n.B \\-\\-icon \\fIN\\fR \\fIFILE\\fR\nwrite the game's icon, the ship on N x N pixels (16 to 1024), "
      "as a PNG file\n"
      ".TP\n.B \\-\\-help\nshow the usage and exit\n");
  std::printf(
      ".SH EXIT STATUS\n0 when everything was written; 1 when a file could not be written or the "
      "fonts it letters with (Debian's fonts\\-nanum) are missing; 2 for a bad command line.\n");
  std::printf(".SH SEE ALSO\n\\fBvshoot\\fR(6)\n");
}

// The page goes to standard output. Only the first argument is looked at, and anything but
// --mkdata gives the vshoot page.
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--mkdata") {
    mkdata_page();
    return 0;
  }
  std::printf(".TH VSHOOT 6 \"\" \"vshoot %s\" \"Games\"\n", VSHOOT_VERSION);
  std::printf(".SH NAME\nvshoot \\- a vertically scrolling shoot\\-'em\\-up, a port of a DOS game\n");
  std::printf(".SH SYNOPSIS\n.B vshoot\n[\\fIoptions\\fR]\n");
  std::printf(
      ".SH DESCRIPTION\n"
      "Fly a ship up a scrolling map, shoot the waves of enemies, collect what the carriers drop "
      "and fight the boss at the end of the map. With no options the game opens a window with "
      "sound, keyboard and joystick.\n");
  std::printf(".SH OPTIONS\n");
  // The page lists the options in table order. After .TP the next line is the tag and what follows
  // is its body, so name and argument share one line and the newline comes before the help text.
  for (const vs::OptionDoc& d : vs::option_table()) {
    std::printf(".TP\n.B %s", roff(d.name).c_str());
    // A null arg marks an option without a value. With name "--data" and arg "DIR" the tag line is
    // ".B \-\-data \fIDIR\fR".
    if (d.arg) std::printf(" \\fI%s\\fR", roff(d.arg).c_str());
    std::printf("\n%s\n", roff(d.help).c_str());
  }
  const std::string controls = vs::controls_text;
  // The first line of the controls text is left out, as .SH CONTROLS takes its place. Without any
  // newline, npos + 1 wraps to 0 and the whole text is kept.
  section("CONTROLS", controls.substr(controls.find('\n') + 1));
  section("DATA", vs::data_text("vshoot-mkdata"));
  settings_section();
  // The search order and the count of eighteen files are fixed text, the count being repeated in
  // mkdata_page; neither follows the code by itself.
  std::printf(
      ".SH FILES\n"
      "The game reads its eighteen data files from the directory given by \\fB\\-\\-data\\fR; "
      "without it, from the current directory when that holds them, then from "
      "\\fI$XDG_DATA_HOME/vshoot\\fR (\\fI~/.local/share/vshoot\\fR), then from the free pack "
      "installed with the game. F12 screenshots go to \\fI$XDG_PICTURES_DIR/vshoot\\fR (the Pictures folder of "
      "\\fI~/.config/user-dirs.dirs\\fR when the variable is unset) or "
      "\\fI~/.local/share/vshoot/screenshots\\fR.\n");
  std::printf(
      ".SH ENVIRONMENT\n"
      ".TP\n.B PULSE_LATENCY_MSEC\n"
      "how much sound a PulseAudio server (or PipeWire's PulseAudio layer) holds, in ms; kept when "
      "\\fB\\-\\-audio\\-latency\\fR is not given, set to 50 by the game when it is unset.\n");
  std::printf(
      ".SH EXIT STATUS\n"
      "0 after a normal end; 1 after a start-up failure (a missing or broken data file, no sound "
      "output, no display) or an output file that could not be written (a \\fB\\-\\-shot\\fR of a frame "
      "never reached included); 2 for a bad command line (outputs naming one file, the replay or "
      "a data file among them) or replay file; 128 + N when signal N ended the run.\n");
  std::printf(".SH SEE ALSO\n\\fBvshoot\\-mkdata\\fR(6): the generator of the free data pack.\n");
  return 0;
}
