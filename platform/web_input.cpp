// Keyboard, gamepad and pointer through the page (platform/web/page.js).
// The page queues its key events; every pull below happens on the one
// thread, between animation frames or inside one, never concurrently.
#include <emscripten.h>

#include "platform/pad.h"
#include "platform/scancodes.h"
#include "platform/web.h"

// The page's side (platform/web/page.js); EM_JS functions live at file scope.
// clang-format off
// The next queued key event: its KeyboardEvent.code into buf, and 1 for a
// press, 0 for a release, -1 when the queue is empty.
EM_JS(int, page_next_key, (char* buf, int cap), {
  const e = Module.page.nextKey();
  if (!e) return -1;
  stringToUTF8(e.code, buf, cap);
  return e.down ? 1 : 0;
});
// The first pad with the standard layout: 0 when there is none; else 1 with
// out[0..11] = south, east, west, north, up, down, left, right, x, y (the
// stick in -32768..32767), start, back.
EM_JS(int, page_read_pad, (int* out), {
  const p = Module.page.readPad();
  if (!p) return 0;
  HEAP32.set(p, out >> 2);
  return 1;
});
EM_JS(int, page_has_gamepads, (), { return Module.page.hasGamepads() ? 1 : 0; });
EM_JS(int, page_pad_seen, (), { return Module.page.padSeen() ? 1 : 0; });
EM_JS(int, page_mouse_seen, (), { return Module.page.mouseSeen() ? 1 : 0; });
// The pointer over the picture in 640x480 coordinates and its buttons.
EM_JS(void, page_pointer, (int* out), { HEAP32.set(Module.page.pointer(), out >> 2); });
// clang-format on

namespace vs {

namespace {

class WebKeys : public KeySource {
public:
  bool pump(int64_t, void (*deliver)(void*, uint8_t), void* ctx) override {
    char code[32];
    int down;
    while ((down = page_next_key(code, sizeof code)) >= 0) {
      // The keyboard's auto-repeat comes as repeated presses, as from a PC keyboard.
      const KeyBytes k = set1_bytes(std::string_view(code), down == 1);
      for (int i = 0; i < k.n; ++i) deliver(ctx, k.bytes[i]);
    }
    return true;  // a page has no close button of its own
  }
};

// Browsers show a pad only once a button on it has been pressed while the
// page is open, so the port is present from the first time the page saw a
// pad (the session takes it then: Window::devices_appear_late).
class WebJoystick : public Joystick {
public:
  bool present() override { return page_pad_seen() != 0; }
  uint8_t buttons() override { return pad_port_buttons(read()); }
  void axes(int* x, int* y) override { pad_port_axes(read(), x, y); }
  uint16_t pad() override { return pad_bits(read()); }

private:
  static PadState read() {
    int v[12] = {};
    PadState p;
    if (!page_read_pad(v)) return p;
    for (int b = 0; b < 4; ++b) p.buttons[b] = v[b] != 0;
    p.up = v[4] != 0;
    p.down = v[5] != 0;
    p.left = v[6] != 0;
    p.right = v[7] != 0;
    p.x = v[8];
    p.y = v[9];
    p.start = v[10] != 0;
    p.back = v[11] != 0;
    return p;
  }
};

// A mouse is there once the page has seen one move or click (a finger or a
// pen is not a mouse).
class WebMouse : public Mouse {
public:
  bool reset() override { return page_mouse_seen() != 0; }
  void set_range(int maxx, int maxy) override { range_.set(maxx, maxy); }
  void set_sensitivity(int, int, int) override {}  // the system's pointer speed applies
  void position(int* x, int* y, int* buttons) override {
    int v[3] = {};
    page_pointer(v);
    range_.scale(v[0], v[1], x, y);
    *buttons = v[2];
  }

private:
  PointerRange range_;
};

}  // namespace

std::unique_ptr<KeySource> make_web_keys() { return std::make_unique<WebKeys>(); }

std::unique_ptr<Joystick> open_web_joystick() {
  if (!page_has_gamepads()) return nullptr;
  return std::make_unique<WebJoystick>();
}

std::unique_ptr<Mouse> open_web_mouse() { return std::make_unique<WebMouse>(); }

}  // namespace vs
