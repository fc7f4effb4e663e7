// The soak test's random player: a fixed-seed generator, and the bytes a
// keyboard sends before each frame, chosen by what is on the screen; a
// joystick and a mouse for the sessions that have them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/world.h"
#include "platform/devices.h"
#include "platform/scancodes.h"
#include "shell/frontend.h"

namespace vs::test {

using key::CTRL;

// splitmix64: small, fast, and the same sequence on every platform.
class Rng {
public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool one_in(int n) { return below(n) == 0; }
  bool percent(int p) { return below(100) < p; }

private:
  uint64_t s_;
};

inline bool is_arrow(uint8_t k) { return k == key::UP || k == key::DOWN || k == key::LEFT || k == key::RIGHT; }

// Joystick A as a player moves it: each axis at one end or centred for a
// while, button bits (active low) pressed at random.
class RandomJoystick : public Joystick {
public:
  explicit RandomJoystick(Rng& rng) : rng_(rng) {}
  bool present() override { return true; }
  uint8_t buttons() override { return buttons_; }
  void axes(int* x, int* y) override {
    *x = x_;
    *y = y_;
  }
  void move() {
    if (--hold_ <= 0) {
      hold_ = 2 + rng_.below(40);
      x_ = count();
      y_ = count();
    }
    buttons_ = 0xF0;
    if (rng_.percent(50)) buttons_ &= 0xE0;  // button 1: fire
    if (rng_.one_in(80)) buttons_ &= 0xC0;   // with button 2: the special weapon
    if (rng_.percent(20)) buttons_ ^= 0xC0;  // joystick B's buttons change the byte
  }

private:
  int count() {
    const int r = rng_.below(3);
    return r == 0 ? rng_.below(10) : r == 1 ? 10 + rng_.below(31) : 41 + rng_.below(200);
  }
  Rng& rng_;
  int hold_ = 0, x_ = 25, y_ = 25;
  uint8_t buttons_ = 0xF0;
};

// A mouse that is there and never moves: the game only shows that it was found.
class StillMouse : public Mouse {
public:
  bool reset() override { return true; }
  void set_range(int, int) override {}
  void set_sensitivity(int, int, int) override {}
  void position(int* x, int* y, int* buttons) override { *x = *y = *buttons = 0; }
};

// The random player: each frame, the bytes a keyboard would send before
// it, chosen by what is on the screen.
class Player {
public:
  // A patient player watches the logo fade in and the story to its end; a
  // clumsy one sends a few stray bytes in every frame besides.
  Player(Rng& rng, bool keep_alive)
      : rng_(rng), keep_alive_(keep_alive), patient_(rng.one_in(6)), clumsy_(rng.one_in(8)) {}

  // Per game: held back from leaving while the keep-alive wants the boss.
  bool may_leave_play = true;
  bool may_dismiss_gameover = true;
  bool gave_up = false;  // hardly fires: the boss outlives the ship

  void bytes_for(const Game& g, const Flow& f, const FrontEnd& fe, std::vector<uint8_t>& out) {
    out_ = &out;
    release_due();
    if (f.stflag != last_stflag_ && f.stflag == 2) pick_menu_target();
    if (f.stflag != last_stflag_ && f.stflag == 4) quit_ = rng_.percent(50);
    last_stflag_ = f.stflag;
    switch (f.stflag) {
      case 0: logo(); break;
      case 1: story(); break;
      case 2: menu(f.menuselect); break;
      case 3: chosen(g, f.menuselect); break;
      case 4: prompt(fe.yesnoflag); break;
      default: break;
    }
    noise();
  }

private:
  void send(uint8_t b) { out_->push_back(b); }
  void make(uint8_t k) {
    if (is_arrow(k) && rng_.percent(50)) send(0xe0);  // grey or keypad
    send(k);
  }
  void brk(uint8_t k) {
    if (is_arrow(k) && rng_.percent(50)) send(0xe0);
    send(static_cast<uint8_t>(k | 0x80));
  }
  void tap(uint8_t k) {
    make(k);
    brk(k);
  }
  void hold(uint8_t k, int frames) {
    if (held_[k] == 0) make(k);
    held_[k] = std::max(held_[k], frames);
  }
  void release(uint8_t k) {
    if (held_[k] == 0) return;
    held_[k] = 0;
    brk(k);
  }
  void release_due() {
    for (int k = 0; k < 128; ++k)
      if (held_[k] > 0 && --held_[k] == 0) brk(static_cast<uint8_t>(k));
  }

  void logo() {
    if (patient_) return;
    if (rng_.one_in(4)) tap(key::SPACE);
    if (rng_.one_in(700)) hold(key::ESC, 1 + rng_.below(3));  // held at the frame's end: the program ends
  }
  void story() {
    if (patient_) return;
    if (rng_.one_in(8)) tap(key::SPACE);
    if (rng_.one_in(2000)) tap(key::ESC);
  }

  // Mostly play; sometimes a settings or information screen, the quit line
  // or Esc to the prompt (target -1).
  void pick_menu_target() {
    constexpr int weights[7] = {10, 50, 14, 5, 5, 5, 11};  // Esc, lines 0..5
    int r = rng_.below(100);
    int t = 0;
    while (r >= weights[t]) r -= weights[t++];
    menu_target_ = t - 1;
  }
  void menu(int line) {
    if (rng_.one_in(60)) {  // both in one frame: no move
      tap(key::UP);
      tap(key::DOWN);
    }
    if (!rng_.one_in(3)) return;
    if (menu_target_ < 0) return tap(key::ESC);
    if (line == menu_target_) return tap(key::ENTER);
    const bool down_shorter = (menu_target_ - line + 6) % 6 <= 3;
    tap(down_shorter != rng_.one_in(6) ? key::DOWN : key::UP);
  }

  void chosen(const Game& g, int menuselect) {
    switch (menuselect) {
      case 0: play(g); break;
      case 1: sound_screen(); break;
      default:
        if (rng_.one_in(90)) tap(key::ESC);
        if (rng_.one_in(20)) tap(key::SPACE);
        break;
    }
  }

  void steer(int& dir, int& timer, uint8_t minus, uint8_t plus, int toward) {
    if (--timer <= 0) {
      timer = 4 + rng_.below(60);
      dir = toward != 0 && rng_.percent(60) ? toward : rng_.below(3) - 1;
    }
    if (dir >= 0) release(minus);
    if (dir <= 0) release(plus);
    if (dir < 0) hold(minus, 2);
    if (dir > 0) hold(plus, 2);
    if (rng_.one_in(200)) {  // both at once
      hold(minus, 3);
      hold(plus, 3);
    }
  }

  void play(const Game& g) {
    const Play& p = g.play;
    // Under the boss, drift towards its middle now and then: the shots
    // must meet it for the fight to end.
    const bool boss = p.mapflag == 2;
    const int toward_x = boss ? (p.ms.x < p.bo[0].x - 100 ? 1 : p.ms.x > p.bo[0].x + 100 ? -1 : 0) : 0;
    steer(dir_x_, timer_x_, key::LEFT, key::RIGHT, toward_x);
    steer(dir_y_, timer_y_, key::UP, key::DOWN, boss && p.ms.y < 300 ? 1 : 0);
    if (rng_.percent(gave_up ? 3 : keep_alive_ ? 80 : 60)) tap(CTRL);
    if (rng_.one_in(150)) hold(CTRL, 1 + rng_.below(20));  // held: one volley
    if (rng_.one_in(250)) hold(key::A, 1 + rng_.below(12));
    if (may_leave_play && rng_.one_in(1500)) tap(key::ESC);
    const bool waiting = p.endflag && !p.playerdieflag && !p.playerstartflag;
    if (waiting && may_dismiss_gameover && rng_.one_in(120)) hold(key::SPACE, 1 + rng_.below(3));
    if (!waiting && rng_.one_in(300)) hold(key::SPACE, 1 + rng_.below(3));
  }

  void sound_screen() {
    if (rng_.one_in(10)) tap(rng_.percent(50) ? key::UP : key::DOWN);
    if (rng_.one_in(12)) tap(key::SPACE);
    if (rng_.one_in(14)) {
      const uint8_t k = rng_.percent(50) ? key::LEFT : key::RIGHT;
      hold(k, 1 + rng_.below(70));
    }
    if (rng_.one_in(300)) tap(key::ESC);
  }

  // Decided on arrival: quit (move to yes, confirm) or go back (Esc, or
  // Enter on no); now and then any of the four keys.
  void prompt(int yes) {
    if (!rng_.one_in(5)) return;
    if (rng_.one_in(10)) {
      constexpr uint8_t keys[4] = {key::LEFT, key::RIGHT, key::ENTER, key::ESC};
      return tap(keys[rng_.below(4)]);
    }
    if (quit_) return tap(yes == 1 ? key::ENTER : rng_.percent(50) ? key::LEFT : key::RIGHT);
    if (rng_.percent(50)) return tap(key::ESC);
    tap(yes == 0 ? key::ENTER : key::LEFT);
  }

  // What else a keyboard sends: stray bytes, lone prefixes, the Pause
  // key's sequence (which carries Ctrl's make and break), the fake shifts
  // of the grey keys, the auto-repeat of a held key, and breaks of keys
  // that stray makes left down.
  void noise() {
    if (rng_.one_in(40)) send(static_cast<uint8_t>(rng_.below(256)));
    for (int n = clumsy_ ? rng_.below(4) : 0; n > 0; --n) send(static_cast<uint8_t>(rng_.below(256)));
    if (rng_.one_in(100)) send(0xe0);
    if (rng_.one_in(600)) {
      for (uint8_t b : {0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5}) send(b);
    }
    if (rng_.one_in(300)) {
      for (uint8_t b : {0xe0, 0x2a, 0xe0, 0x4d, 0xe0, 0xcd, 0xe0, 0xaa}) send(b);
    }
    if (rng_.one_in(30)) {
      const int k = rng_.below(128);
      if (held_[k] > 0) make(static_cast<uint8_t>(k));
    }
    if (rng_.one_in(50)) {
      const int k = rng_.below(128);
      if (held_[k] == 0) send(static_cast<uint8_t>(k | 0x80));
    }
  }

  Rng& rng_;
  const bool keep_alive_;
  const bool patient_;
  const bool clumsy_;
  std::vector<uint8_t>* out_ = nullptr;
  int held_[128]{};
  int last_stflag_ = -1;
  int menu_target_ = 0;
  bool quit_ = false;
  int dir_x_ = 0, timer_x_ = 0, dir_y_ = 0, timer_y_ = 0;
};

}  // namespace vs::test
