// The front-end screens of states 0, 1, 2 and 4: start logo, story, main
// menu and quit prompt.
#pragma once

#include <cstdint>

namespace vs {

struct Game;

// Scan codes of the keys the front-end screens read.
namespace key {
constexpr uint8_t ESC = 0x01;
constexpr uint8_t ENTER = 0x1c;
constexpr uint8_t SPACE = 0x39;
constexpr uint8_t UP = 0x48;
constexpr uint8_t LEFT = 0x4b;
constexpr uint8_t RIGHT = 0x4d;
constexpr uint8_t DOWN = 0x50;
}  // namespace key

void slogo(Game& g);
int story(Game& g, int start);
int menu(Game& g);
int yesno(Game& g);

}  // namespace vs
