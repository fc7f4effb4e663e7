// The sprite art of the two sheets and the boss, one function per role.
// Each returns an image of exactly the size its record needs.
#pragma once

#include <array>
#include <vector>

#include "tools/draw.h"
#include "resources/texts.h"
#include "tools/fonts.h"
#include "tools/sprite_sizes.h"

namespace vs::pack {

constexpr float PI = 3.14159265f;

// Width and height of grim record i.
inline SpriteSize gsize(int i) { return grim_size[static_cast<size_t>(i)]; }

// Player side (sprites_player.cpp).
Image cursor_frame(int k);   // grim 0..7
Image player_ship();         // grim 8
void ship_model(Relief& r);  // the ship, nose up, centred on the model origin
Image player_ship_scaled(int w, int h, float scale, float angle);
Image exhaust_frame(int k);               // grim 9..15
Image stock_icon();                       // grim 17
Image special_plane();                    // grim 62
Image main_shot(int k);                   // grim 63..66
Image support_ship(int kind);             // grim 120..123
Image support_shot(int k, int w, int h);  // grim 124..130
Image missile_pod();                      // grim 147
Image missile();                          // grim 148

// Enemies (sprites_enemy.cpp).
Image diver(int stage);                 // grim 18..20
Image turret(int dir);                  // grim 22..37
Image flier(int k);                     // grim 38..43
Image swing_piece(int k, bool left);    // grim 44..55
Image swing_body(int k, int w, int h);  // grim 56..61
Image saucer(int k);                    // grim 67..74
Image carrier();                        // grim 87

// Effects and items (sprites_fx.cpp).
Image small_bullet();                                             // grim 75
Image large_bullet();                                             // grim 76
Image explosion(int k, int w, int h);                             // grim 77..84
Image item_frame(int kind, int k, int w, int h, const Fonts& f);  // 88..119, 131..146
Image boss_shot(int k);                                           // grim 153..158
// A valid record for entries nothing draws: a dim panel of the right size.
Image spare(int w, int h, int seed);

// The boss (boss.cpp): 0 body, 1 left wing, 2 right wing.
std::array<Image, 3> boss_images();

// The sheets (sheets.cpp).
std::vector<Image> make_grim(const Fonts& f);
std::vector<Image> make_pics(const Fonts& f, Lang lang = Lang::ko);
std::vector<uint8_t> sheet_bytes(const std::vector<Image>& sprites);

// Front-end pictures (frontend.cpp).
Image frontend_picture(int index, const Fonts& f, Lang lang = Lang::ko);

}  // namespace vs::pack
