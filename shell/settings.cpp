// The screens the menu opens besides play: sound settings, controls, high
// scores and demo. Each draws one whole frame over the menu background and
// returns SCREEN_DONE on Esc, which takes the player back to the menu.
#include "shell/settings.h"

#include "game/frame.h"
#include "game/world.h"
#include "platform/input.h"
#include "platform/scancodes.h"
#include "render/buffers.h"
#include "render/sprites.h"
#include "shell/frontend.h"
#include "shell/screens.h"
#include "sound/sound.h"

namespace vs {

namespace {

// Pictures of these screens, by their number in pics.
constexpr int PIC_SOUND_TITLE = 6;
constexpr int PIC_CONTROL_TITLE = 8;
constexpr int PIC_HISCORE_TITLE = 10;
constexpr int PIC_DEMO_TITLE = 12;
constexpr int PIC_ON_MARK = 22;
constexpr int PIC_OFF_MARK = 25;
constexpr int PIC_EFFECTS_ON = 26, PIC_EFFECTS_OFF = 27;
constexpr int PIC_MUSIC_ON = 28, PIC_MUSIC_OFF = 29;
constexpr int PIC_SOUND_HEADING = 30;
constexpr int PIC_KEYBOARD = 32;
constexpr int PIC_JOYSTICK_FOUND = 34, PIC_JOYSTICK_MISSING = 35;
constexpr int PIC_MOUSE_FOUND = 36, PIC_MOUSE_MISSING = 37;

constexpr int CUE_VOLUME = 4;  // the cue that sounds while an effect volume moves

const uint8_t* pic(const Game& g, int n) { return g.res.pics[static_cast<size_t>(n)]; }

// The menu background with a screen's title, twice its size, on top.
void title_frame(Game& g, int title) {
  Buffer& back = g.gfx.temp[0];
  back = g.gfx.temp[8];
  putico(320, 40, 2.0f, pic(g, title), back);
}

int esc_pressed(Game& g) {
  if (g.input.asci[key::ESC]) {
    clear_presses(g.input);
    return SCREEN_DONE;
  }
  return 0;
}

// A slider under an on mark: black box from (420, top) to (535, top + 60),
// its 4-pixel frame, and the 5-pixel knob at x.
void slider(int top, int x, Buffer& back) {
  nemofill(420, top, 535, top + 60, 0, back);
  tnemo(420, top, 535, top + 60, 4, 14, back);
  nemofill(x, top, x + 4, top + 60, 15, back);
}

void draw_sound_lines(Game& g, int line) {
  Buffer& back = g.gfx.temp[0];
  const Sound& s = g.sound;
  if (line == 0) tnemo(100, 190, 400, 240, 4, 14, back);
  else tnemo(100, 290, 400, 340, 4, 14, back);
  putgrm(70, 150, pic(g, PIC_SOUND_HEADING), back);

  putgrm(120, 200, pic(g, s.effectflag == 1 ? PIC_EFFECTS_ON : PIC_EFFECTS_OFF), back);
  if (s.effectflag == 1) {
    putgrm(420, 200, pic(g, PIC_ON_MARK), back);
    slider(240, 424 + 2 * (s.leftvolum - 2), back);
  } else {
    putgrm(420, 200, pic(g, PIC_OFF_MARK), back);
  }

  putgrm(120, 300, pic(g, s.musicflag == 1 ? PIC_MUSIC_ON : PIC_MUSIC_OFF), back);
  if (s.musicflag == 1) {
    putgrm(420, 300, pic(g, PIC_ON_MARK), back);
    slider(340, 424 + 8 * (15 - s.sb.sb_mod_volume), back);
  } else {
    putgrm(420, 300, pic(g, PIC_OFF_MARK), back);
  }
}

int toggled(int flag) { return flag == 1 ? 0 : 1; }

}  // namespace

int snd(Game& g, FrontEnd& fe) {
  title_frame(g, PIC_SOUND_TITLE);
  draw_sound_lines(g, fe.soundmenustate);  // from the values before this frame's keys act

  Input& in = g.input;
  Sound& s = g.sound;
  int& line = fe.soundmenustate;
  if (in.asci[key::SPACE]) {
    in.asci[key::SPACE] = 0;
    if (line == 0) s.effectflag = toggled(s.effectflag);
    if (line == 1) s.musicflag = toggled(s.musicflag);
  }
  // Volumes step once in every frame the arrow is held, not once per press,
  // and the cue sounds in each such frame, also at the ends of the range.
  if (in.scan[key::RIGHT]) {
    in.asci[key::RIGHT] = 0;
    if (line == 0) {
      mixingDemo(s, CUE_VOLUME);
      if (s.rightvolum <= 53) {
        s.rightvolum += 1;
        s.leftvolum += 1;
      }
    }
    if (line == 1 && s.sb.sb_mod_volume > 2) s.sb.sb_mod_volume = s.sb.sb_mod_volume - 1;
  }
  if (in.scan[key::LEFT]) {
    in.asci[key::LEFT] = 0;
    if (line == 0) {
      mixingDemo(s, CUE_VOLUME);
      if (s.leftvolum > 2) {
        s.leftvolum -= 1;
        s.rightvolum -= 1;
      }
    }
    if (line == 1 && s.sb.sb_mod_volume <= 14) s.sb.sb_mod_volume = s.sb.sb_mod_volume + 1;
  }
  if (in.asci[key::UP]) {
    in.asci[key::UP] = 0;
    line = line > 0 ? line - 1 : 1;
  }
  if (in.asci[key::DOWN]) {
    in.asci[key::DOWN] = 0;
    line = line <= 0 ? line + 1 : 0;
  }
  return esc_pressed(g);
}

int ctrl(Game& g) {
  title_frame(g, PIC_CONTROL_TITLE);
  Buffer& back = g.gfx.temp[0];
  const bool joystick = g.input.joystickflag == 1;
  const bool mouse = g.input.mouseflag == 1;
  putgrm(170, 150, pic(g, PIC_KEYBOARD), back);
  putgrm(170, 250, pic(g, joystick ? PIC_JOYSTICK_FOUND : PIC_JOYSTICK_MISSING), back);
  putgrm(170, 350, pic(g, mouse ? PIC_MOUSE_FOUND : PIC_MOUSE_MISSING), back);
  putgrm(420, 150, pic(g, PIC_ON_MARK), back);
  if (joystick) putgrm(420, 250, pic(g, PIC_ON_MARK), back);
  if (mouse) putgrm(420, 350, pic(g, PIC_ON_MARK), back);
  return esc_pressed(g);
}

// No scores are kept and no demonstration runs: both screens show only
// their title until Esc.
int hiscore(Game& g) {
  title_frame(g, PIC_HISCORE_TITLE);
  return esc_pressed(g);
}

int demo(Game& g) {
  title_frame(g, PIC_DEMO_TITLE);
  return esc_pressed(g);
}

}  // namespace vs
