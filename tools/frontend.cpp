// The front-end pictures of "gfnt.fnt": menu lines, quit-prompt buttons,
// on and off marks, the settings labels and the score digits, with their
// Korean captions set in NanumSquare.
#include <algorithm>
#include <string>

#include "tools/captions.h"
#include "tools/lettering.h"
#include "tools/palette.h"
#include "tools/sprite_sizes.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

enum class Kind { MenuHi, MenuLo, ButtonHi, ButtonLo, MarkOn, MarkOff, LabelOn, LabelOff, Heading, Digit, Spare };

struct PicDef {
  int index;
  Kind kind;
  const char* text;
};

// index, kind, caption
constexpr PicDef defs[] = {
    {0, Kind::MenuHi, "게임 시작"},
    {1, Kind::MenuLo, "게임 시작"},
    {2, Kind::Spare, ""},
    {3, Kind::Spare, ""},
    {4, Kind::Spare, ""},
    {5, Kind::Spare, ""},
    {6, Kind::MenuHi, "소리 설정"},
    {7, Kind::MenuLo, "소리 설정"},
    {8, Kind::MenuHi, "조작 설정"},
    {9, Kind::MenuLo, "조작 설정"},
    {10, Kind::MenuHi, "최고 점수"},
    {11, Kind::MenuLo, "최고 점수"},
    {12, Kind::MenuHi, "데모 보기"},
    {13, Kind::MenuLo, "데모 보기"},
    {14, Kind::MenuHi, "끝내기"},
    {15, Kind::MenuLo, "끝내기"},
    {16, Kind::Spare, ""},
    {17, Kind::Spare, ""},
    {18, Kind::ButtonHi, "예"},
    {19, Kind::ButtonLo, "예"},
    {20, Kind::ButtonHi, "아니오"},
    {21, Kind::ButtonLo, "아니오"},
    {22, Kind::MarkOn, "켜짐"},
    {23, Kind::MarkOff, "켜짐"},
    {24, Kind::MarkOff, "꺼짐"},
    {25, Kind::MarkOn, "꺼짐"},
    {26, Kind::LabelOn, "효과음"},
    {27, Kind::LabelOff, "효과음"},
    {28, Kind::LabelOn, "배경 음악"},
    {29, Kind::LabelOff, "배경 음악"},
    {30, Kind::Heading, "소리와 음악"},
    {31, Kind::Heading, "입력 장치"},
    {32, Kind::LabelOn, "키보드"},
    {33, Kind::LabelOff, "키보드 없음"},
    {34, Kind::LabelOn, "조이스틱"},
    {35, Kind::LabelOff, "조이스틱 없음"},
    {36, Kind::LabelOn, "마우스"},
    {37, Kind::LabelOff, "마우스 없음"},
};

// Plates and labels are drawn LINE high whatever their record's height:
// the records of the high-score line and the joystick labels are a few rows
// taller than the others, and their captions would come out larger. The
// extra rows stay transparent, split above and below.
constexpr int LINE = 30;

Image centred_in(const Image& body, int w, int h) {
  Image img(w, h);
  blit(body, 0, (h - body.h) / 2, img);
  return img;
}

Image menu_line(int w, int h, const std::string& text, bool hi, const Fonts& f) {
  Image img(w, std::min(h, LINE));
  plate(img, hi ? GOLD : NAVY, hi ? 0.95f : 0.75f, 4);
  const Mask m = fitted(*f.bold, text, img.h - 9, w - 16, 2);
  const int x = (w - m.w) / 2, y = (img.h - m.h) / 2;
  if (hi) letter(img, m, x, y, {RED, 0.35f, 0.15f, shade(GOLD, 15), 1});
  else letter(img, m, x, y, {CYAN, 1.0f, 0.6f, shade(NAVY, 1), 1});
  return centred_in(img, w, h);
}

Image mark(int w, int h, const std::string& text, bool on, bool lit, const Fonts& f) {
  Image img(w, h);
  plate(img, on ? GREEN : RED, lit ? 0.9f : 0.45f, 3);
  const Mask m = fitted(*f.bold, text, h - 12, w - 10, 1);
  letter(img, m, (w - m.w) / 2, (h - m.h) / 2,
         {SAND, lit ? 1.0f : 0.6f, lit ? 0.85f : 0.5f, shade(on ? GREEN : RED, 1), 1});
  return img;
}

Image label(int w, int full_h, const std::string& text, bool on, const Fonts& f) {
  const int h = std::min(full_h, LINE);
  Image img(w, h);
  // A lamp on the left, the caption beside it; absent or off is dimmed.
  Relief lamp(h, h);
  lamp.dome({0, 0}, static_cast<float>(h) / 2 - 7, static_cast<float>(h) / 2 - 7, 6, on ? GREEN : STEEL,
            on ? 1.1f : 0.5f);
  blit(lamp.render(1.1f), 0, 0, img);
  const Mask m = fitted(*f.bold, text, h - 8, w - h - 4, 1);
  if (on) letter(img, m, h + 2, (h - m.h) / 2, {CYAN, 1.0f, 0.7f, shade(NAVY, 1), 1});
  else letter(img, m, h + 2, (h - m.h) / 2, {STEEL, 0.5f, 0.35f, shade(NAVY, 0), 1});
  return centred_in(img, w, full_h);
}

Image heading(int w, int h, const std::string& text, const Fonts& f) {
  Image img(w, h);
  const Mask m = fitted(*f.bold, text, h - 8, w - 4, 2);
  letter(img, m, 2, (h - m.h) / 2, {GOLD, 1.0f, 0.6f, shade(RUST, 1), 2});
  return img;
}

Image digit(int w, int h, int d, const Fonts& f) {
  Image img(w, h);
  const Mask m = f.bold->render(std::to_string(d), 24);
  letter(img, m, (w - m.w) / 2, (h - m.h) / 2, {GOLD, 1.0f, 0.55f, shade(RUST, 0) + 1, 1});
  return img;
}

}  // namespace

Image frontend_picture(int index, const Fonts& f, Lang lang) {
  const SpriteSize s = pics_size[static_cast<size_t>(index)];
  if (index >= 38) return digit(s.w, s.h, index - 38, f);
  for (const PicDef& d : defs) {
    if (d.index != index) continue;
    const std::string text = caption(d.text, lang);
    const bool on = std::string(d.text) == "켜짐";  // a green plate, else red
    switch (d.kind) {
      case Kind::MenuHi: return menu_line(s.w, s.h, text, true, f);
      case Kind::MenuLo: return menu_line(s.w, s.h, text, false, f);
      case Kind::ButtonHi: return menu_line(s.w, s.h, text, true, f);
      case Kind::ButtonLo: return menu_line(s.w, s.h, text, false, f);
      case Kind::MarkOn: return mark(s.w, s.h, text, on, true, f);
      case Kind::MarkOff: return mark(s.w, s.h, text, on, false, f);
      case Kind::LabelOn: return label(s.w, s.h, text, true, f);
      case Kind::LabelOff: return label(s.w, s.h, text, false, f);
      case Kind::Heading: return heading(s.w, s.h, text, f);
      case Kind::Digit:
      case Kind::Spare: break;
    }
  }
  return spare(s.w, s.h, index);
}

}  // namespace vs::pack
