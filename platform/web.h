// The browser's backends of the platform interfaces: the page's canvas, its
// key events, the Gamepad API and the pointer. Only platform/web_*.cpp talk
// to the page; its side is platform/web/page.js.
#pragma once

#include <memory>

#include "platform/devices.h"

namespace vs {

// The canvas: each presented picture goes through the colour registers to
// the page, which scales it sharply to the window. Frames are paced by the
// page's animation frames (see shell/web_main.cpp), so waitvsync returns at
// once.
std::unique_ptr<Display> open_web_display();
// Keyboard bytes from the page's key events (web_keys.cpp).
std::unique_ptr<KeySource> make_web_keys();
// The Gamepad API's first standard pad as joystick A, present once the page
// has seen a pad; nullptr without the Gamepad API.
std::unique_ptr<Joystick> open_web_joystick();
// The page's mouse over the canvas, present once the page has seen one.
std::unique_ptr<Mouse> open_web_mouse();

}  // namespace vs
