#include "tools/tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "tools/palette.h"

namespace vs::pack {

namespace {

constexpr int T = 32;

// One surface sample: height, ramp, tone; or a fixed colour.
struct Surf {
  float h = 0;
  int ramp = NAVY;
  float tone = 1;
  int glow = -1;
  bool space = false;  // unlit backdrop
};

using SurfFn = std::function<Surf(int x, int y)>;  // any x, y: tiles continue past their edges

int mod32(int v) { return ((v % T) + T) % T; }

// The space backdrop. The same tile fills whole screens, so everything in
// it repeats every 32 pixels, and anything the eye can pick out (a cloud,
// a star brighter than the rest, a clump or a gap) lines up with its
// copies into a wallpaper. So it is one flat shade under sixteen faint
// stars of mixed tint and light, none much brighter than the next: one at
// a random place in each 8x8 cell (jittered, so they form no grid, and
// never closer than 3 pixels), so the field has no gap wider than a cell.
Image space_tile(int variant) {
  constexpr int CELL = 8;
  static constexpr int LIGHTS[] = {shade(NAVY, 7),   shade(STEEL, 5), shade(BLUE, 5), shade(NAVY, 6),
                                   shade(VIOLET, 4), shade(NAVY, 5),  shade(SAND, 4), shade(NAVY, 4)};
  const int seed = 401 + variant * 13;
  struct Star {
    int x, y;
  };
  std::vector<Star> stars;
  const auto clear = [&](int x, int y) {
    return std::all_of(stars.begin(), stars.end(), [&](const Star& s) {
      const int dx = std::min(mod32(x - s.x), mod32(s.x - x)), dy = std::min(mod32(y - s.y), mod32(s.y - y));
      return dx * dx + dy * dy >= 9;
    });
  };
  Image img(T, T, static_cast<uint8_t>(shade(NAVY, 1)));
  for (int cell = 0; cell < (T / CELL) * (T / CELL); ++cell)
    for (int dart = 0; dart < 16; ++dart) {
      const int x = (cell % 4) * CELL + static_cast<int>(hash01(cell, dart, seed) * CELL) % CELL;
      const int y = (cell / 4) * CELL + static_cast<int>(hash01(dart, cell, seed + 1) * CELL) % CELL;
      if (!clear(x, y)) continue;
      stars.push_back({x, y});
      img.set(x, y, LIGHTS[static_cast<int>(hash01(cell, 7, seed + 2) * 8) % 8]);
      break;
    }
  return img;
}

// Hull plating: dark 16-pixel panels with bevelled seams and rivets, the
// same in every tile so that all hull tiles join. It stays dark and calm
// (no bright conduit or stripe repeating every tile), so that the ships,
// enemies and bullets over it stand well apart.
Surf plating(int x, int y, int variant) {
  const int xx = mod32(x), yy = mod32(y);
  Surf s;
  s.ramp = STEEL;
  const int px = xx % 16, py = yy % 16;
  const int edge = std::min(std::min(px, 15 - px), std::min(py, 15 - py));
  s.h = edge == 0 ? 0.0f : edge == 1 ? 1.0f : 1.6f;
  const int panel = (xx / 16) + 2 * (yy / 16);
  s.tone = 0.21f + 0.04f * static_cast<float>((panel * 7 + variant) % 3);
  s.h += 0.15f * tiled_noise(static_cast<float>(xx) / 4, static_cast<float>(yy) / 4, 8, 3, 2);
  if ((px == 3 || px == 12) && (py == 3 || py == 12)) s.h += 1.0f;  // rivets
  // Vents on one panel, a hatch on another.
  if (panel == 1 + (variant % 2) && px >= 4 && px <= 11 && py >= 5 && py <= 10 && py % 2 == 0) s.h -= 1.2f;
  if (panel == 2 && px >= 4 && px <= 11 && py >= 4 && py <= 11) {
    s.tone = 0.28f;
    if (px == 4 || px == 11 || py == 4 || py == 11) s.h -= 0.7f;
  }
  // The last panel is two plates with a seam between them; the first
  // carries a small cyan deck light, so that a deck of these tiles reads
  // as lit plating rather than a checker.
  if (panel == 3 && py == 8 && edge > 0) s.h = 0.4f;
  if (panel == 0 && (px == 7 || px == 8) && (py == 7 || py == 8))
    s.glow = px == 7 && py == 7 ? shade(CYAN, 14) : shade(CYAN, 10);
  if (panel == 0 && variant == 0 && edge > 1 && std::abs(px - 7) + std::abs(py - 7) == 3)
    s.h += 0.6f;  // the lamp's rim
  return s;
}

// The raised rim of the framed deck: a bulkhead 10 pixels wide along a
// path through the tile centre, with amber lamps along its crest.
enum class Path { Vertical, Horizontal, TopLeft, TopRight, BottomLeft, BottomRight };

float path_distance(Path p, int x, int y) {
  const float fx = static_cast<float>(x) + 0.5f - 16, fy = static_cast<float>(y) + 0.5f - 16;
  // Two legs leaving the centre, along x towards sx and along y towards sy.
  const auto corner = [&](float sx, float sy) {
    const float hyp = std::sqrt(fx * fx + fy * fy);
    const float along_x = fx * sx >= 0 ? std::fabs(fy) : hyp;
    const float along_y = fy * sy >= 0 ? std::fabs(fx) : hyp;
    return std::min(along_x, along_y);
  };
  switch (p) {
    case Path::Vertical: return std::fabs(fx);
    case Path::Horizontal: return std::fabs(fy);
    case Path::TopLeft: return corner(1, 1);      // legs right and down
    case Path::TopRight: return corner(-1, 1);    // legs left and down
    case Path::BottomLeft: return corner(1, -1);  // legs right and up
    case Path::BottomRight: return corner(-1, -1);
  }
  return 99;
}

SurfFn framed(Path p) {
  return [p](int x, int y) {
    Surf s = plating(x, y, 0);
    // Not wrapped: just past the tile's edge the rim goes on as it does in
    // the neighbour the map puts there (a corner's legs run on into the
    // straight pieces, its open sides into plain plating), so the lighting
    // at the edge matches the neighbour's and no seam shows.
    const float d = path_distance(p, x, y);
    if (d < 7.5f) {
      s.ramp = d < 5.5f ? GOLD : STEEL;
      s.tone = d < 5.5f ? 0.4f : 0.22f;
      s.h = d < 5.5f ? 3.5f + 3.0f * std::cos(d / 5.5f * 1.5707963f) : 0.5f;
      if (d < 1.0f) s.h -= 1.5f;  // a channel along the crest
      const int along = (p == Path::Horizontal) ? mod32(x) : mod32(y);
      if (d < 1.0f && (along % 16) == 8) s.glow = shade(GOLD, 15);
    }
    return s;
  };
}

// The hull's lower edge: plating ending in a lit sill over space.
// Variant 0 carries thruster vents, variant 1 hazard stripes.
SurfFn hull_edge(int variant) {
  return [variant](int x, int y) {
    const int yy = mod32(y);
    if (yy >= 24) {
      Surf s;
      s.space = true;
      return s;
    }
    Surf s = plating(x, y, 0);
    if (yy >= 16) {
      s.ramp = STEEL;
      s.tone = 0.5f;
      s.h = yy == 16 ? 1.0f : (yy >= 22 ? 1.2f : 3.0f);
      const int xx = mod32(x);
      if (variant == 0 && yy >= 18 && yy <= 21 && xx >= 8 && xx <= 23)
        s.glow = banded(CYAN, 0.65f + 0.3f * static_cast<float>(21 - yy) / 3);
      if (variant == 1 && yy >= 18 && yy <= 21) {
        s.ramp = ((xx + yy) / 4) % 2 ? GOLD : STEEL;
        s.tone = ((xx + yy) / 4) % 2 ? 0.6f : 0.25f;
      }
    }
    return s;
  };
}

// A lumpy asteroid, shaded as a sphere so that its lit face turns through
// a terminator into shadow, with craters whose far walls catch the light.
struct Rock {
  float cx, cy, r;
  int seed;
  int ramp;
};

// The rock's shade at a tile pixel, or -1 where the rock is not.
int rock_colour(const Rock& k, float fx, float fy) {
  const float dx = fx - k.cx, dy = fy - k.cy;
  const float a = std::atan2(dy, dx);
  const float s0 = static_cast<float>(k.seed);
  const float rad = k.r * (1 + 0.14f * std::sin(a * 2 + s0) + 0.1f * std::sin(a * 3 + s0 * 1.7f) +
                           0.06f * std::sin(a * 5 + s0 * 0.6f));
  const float d = std::hypot(dx, dy);
  if (d > rad) return -1;
  float nx = dx / rad, ny = dy / rad;
  float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
  // Craters: bowls whose normals lean towards their centre, raised lips.
  for (int c = 0; c < 3; ++c) {
    const float ca = hash01(k.seed, c, 3) * 6.283f, cd = hash01(k.seed, c, 5) * 0.55f;
    const float cr = k.r * (0.22f + 0.16f * hash01(k.seed, c, 7));
    const float qx = (dx - std::cos(ca) * cd * k.r) / cr, qy = (dy - std::sin(ca) * cd * k.r) / cr;
    const float q = std::hypot(qx, qy);
    if (q < 1) {
      nx -= qx * 0.7f;
      ny -= qy * 0.7f;
    } else if (q < 1.35f) {
      nx += qx * 0.25f;
      ny += qy * 0.25f;
    }
  }
  const float bump = fractal_noise(fx * 0.45f, fy * 0.45f, k.seed + 5, 2) - 0.5f;
  nx += bump * 0.35f;
  ny += bump * 0.35f;
  const float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
  const float diff = std::max(0.0f, (-0.55f * nx - 0.65f * ny + 0.52f * nz) / nn);
  return banded(k.ramp, 0.04f + 0.9f * std::pow(diff, 0.85f));
}

// Something floating in space: rocks (2) or a piece of wreckage (4).
SurfFn floating(int kind, int seed) {
  return [kind, seed](int x, int y) {
    Surf s;
    const int xx = mod32(x), yy = mod32(y);
    const float fx = static_cast<float>(xx) + 0.5f - 16, fy = static_cast<float>(yy) + 0.5f - 16;
    const float n = value_noise(static_cast<float>(xx) * 0.25f, static_cast<float>(yy) * 0.25f, seed);
    if (kind == 2) {
      // Rubble rather than one boulder: five rocks of different sizes,
      // shapes and stone at scattered places, so that a ring of these
      // tiles reads as a drifting field and not as one rock stamped over
      // and over.
      const Rock rocks[] = {{-5.0f, -3.5f, 8.0f, seed, RUST},
                            {7.5f, 7.0f, 5.5f, seed + 17, SAND},
                            {9.5f, -9.5f, 3.6f, seed + 31, RUST},
                            {-9.5f, 10.0f, 3.0f, seed + 43, STEEL},
                            {2.5f, -12.5f, 1.8f, seed + 57, SAND}};
      s.space = true;
      for (const Rock& k : rocks)
        if (const int c = rock_colour(k, fx, fy); c >= 0) {
          s.space = false;
          s.glow = c;
          break;
        }
      return s;
    }
    // A torn piece of hull: a plate with jagged edges, a seam and rivets
    // across it, scorched along the tear, a bent rib sticking out of it
    // and embers still glowing where it broke off.
    const float ang = std::atan2(fy, fx), dist = std::hypot(fx, fy);
    const int sector = static_cast<int>((ang + 3.1415927f) / 6.2831853f * 14);
    const float edge = 10.5f + 2.5f * std::sin(ang * 2 + 0.7f) - 3.0f * hash01(sector, 1, seed);
    const float rib = std::fabs((fy + 1.5f) - (fx - 2) * -0.62f);
    const bool on_rib = rib < 1.6f && fx > -4 && fx < 15;
    if (dist > edge && !on_rib) {
      s.space = true;
      return s;
    }
    if (on_rib && dist > edge - 1) {
      s.ramp = RUST;
      s.tone = 0.8f;
      s.h = 3.0f - rib;
      if (fx > 12) s.glow = shade(FIRE, 12);  // the rib's hot broken end
      return s;
    }
    s.ramp = STEEL;
    s.tone = 0.46f + 0.1f * n;
    s.h = 2.0f;
    const float seam = fy - fx * 0.3f - 2;
    if (std::fabs(seam) < 0.8f) s.h -= 0.9f;
    if (std::fabs(seam + 3) < 0.6f && mod32(x + 2) % 5 == 0) s.h += 0.9f;  // rivets beside the seam
    if (dist > edge - 2.5f) {                                              // scorched along the tear
      s.ramp = RUST;
      s.tone = 0.22f;
      s.h = 1.4f;
      if (hash01(xx, yy, seed + 3) > 0.9f) s.glow = hash01(yy, xx, seed) > 0.5f ? shade(FIRE, 13) : shade(FIRE, 9);
    }
    return s;
  };
}

// A girder across space: two rails and a zigzag web.
Surf girder(int x, int y) {
  Surf s;
  const int xx = mod32(x), yy = mod32(y);
  const bool rail = (yy >= 9 && yy <= 12) || (yy >= 20 && yy <= 23);
  const int zig = xx < 16 ? xx : 32 - xx;
  const float web = std::fabs(static_cast<float>(yy) - (12.0f + static_cast<float>(zig) * 8.0f / 16.0f));
  const bool strut = yy > 12 && yy < 20 && web < 1.5f;
  // A post at each end closes the section: the stage's end sets single
  // sections apart in a broken line, and they must look whole there too;
  // in a row the two posts at a joint read as a joint plate.
  const bool post = yy > 12 && yy < 20 && (xx <= 1 || xx >= 30);
  if (!rail && !strut && !post) {
    s.space = true;
    return s;
  }
  if (post) {
    s.ramp = STEEL;
    s.tone = 0.8f;
    s.h = 2.5f;
    return s;
  }
  s.ramp = rail ? STEEL : RUST;
  s.tone = rail ? 0.95f : 0.75f;
  s.h = rail ? (yy == 10 || yy == 21 ? 3.5f : 2.0f) : 2.0f - web;
  if (rail && xx % 8 == 4 && (yy == 11 || yy == 21)) s.h += 0.8f;
  return s;
}

Image light(const SurfFn& f, int space_variant) {
  Image img(T, T);
  const Image sky = space_tile(space_variant);
  const float lx = -0.50f, ly = -0.70f, lz = 0.95f;
  const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const Surf s = f(x, y);
      if (s.space) {
        img.set(x, y, sky.get(x, y));
        continue;
      }
      if (s.glow >= 0) {
        img.set(x, y, s.glow);
        continue;
      }
      const auto hh = [&](int i, int j) {
        const Surf q = f(i, j);
        return q.space ? -2.0f : q.h;
      };
      const float dx = (hh(x + 1, y) - hh(x - 1, y)) * 0.5f, dy = (hh(x, y + 1) - hh(x, y - 1)) * 0.5f;
      const float nn = std::sqrt(dx * dx + dy * dy + 1);
      const float diff = std::max(0.0f, (-dx * lx - dy * ly + lz) / nn / ln);
      const int c = banded(s.ramp, s.tone * (0.10f + 0.78f * diff));
      img.set(x, y, c == 0 ? shade(NAVY, 0) : c);
    }
  return img;
}

}  // namespace

std::vector<Image> make_tiles() {
  std::vector<Image> tiles(TILE_COUNT);
  // Variations first: plain space, plating, floating pieces.
  for (int n = 0; n < TILE_COUNT; ++n) {
    switch (n % 4) {
      case 0:
        tiles[static_cast<size_t>(n)] = light(
            [](int, int) {
              Surf s;
              s.space = true;
              return s;
            },
            n / 4);
        break;
      case 1: tiles[static_cast<size_t>(n)] = light([n](int x, int y) { return plating(x, y, n); }, 0); break;
      case 2: tiles[static_cast<size_t>(n)] = light(floating(2, n), n / 4); break;
      default: tiles[static_cast<size_t>(n)] = light(floating(4, n), n / 4); break;
    }
  }
  const auto put = [&](int n, const SurfFn& f) { tiles[static_cast<size_t>(n)] = light(f, 0); };
  put(0, [](int, int) {
    Surf s;
    s.space = true;
    return s;
  });
  put(1, girder);
  put(2, floating(2, 7));
  put(4, floating(4, 9));
  put(15, [](int x, int y) { return plating(x, y, 0); });
  put(16, hull_edge(0));
  put(17, hull_edge(1));
  put(35, framed(Path::TopLeft));
  put(36, framed(Path::Horizontal));
  put(37, framed(Path::TopRight));
  put(55, framed(Path::Vertical));
  put(57, framed(Path::Vertical));
  put(75, framed(Path::BottomLeft));
  put(76, framed(Path::Horizontal));
  put(77, framed(Path::BottomRight));
  return tiles;
}

std::vector<uint8_t> tile_bytes(const std::vector<Image>& tiles) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(TILE_COUNT * T * T));
  for (const Image& t : tiles) out.insert(out.end(), t.px.begin(), t.px.end());
  return out;
}

std::vector<std::vector<int>> stage_map() {
  // v x n runs per row, as the game's map table reads.
  struct Run {
    int v, n;
  };
  const auto row = [](std::initializer_list<Run> runs) {
    std::vector<int> r;
    for (const Run& k : runs) r.insert(r.end(), static_cast<size_t>(k.n), k.v);
    return r;
  };
  std::vector<std::vector<int>> m(135, row({{0, 20}}));
  const auto set = [&](int a, int b, const std::vector<int>& r) {
    for (int i = a; i <= b; ++i) m[static_cast<size_t>(i)] = r;
  };
  set(1, 1, row({{1, 2}, {0, 18}}));
  for (int i = 2; i <= 6; ++i) set(i, i, row({{0, i}, {1, 1}, {0, 19 - i}}));
  set(7, 8, row({{0, 7}, {1, 1}, {0, 12}}));
  set(10, 10, row({{0, 7}, {1, 2}, {0, 2}, {2, 3}, {0, 6}}));
  set(11, 11, row({{0, 9}, {1, 1}, {2, 1}, {0, 3}, {2, 1}, {0, 5}}));
  set(12, 12, row({{0, 2}, {1, 1}, {0, 6}, {2, 1}, {0, 5}, {2, 1}, {0, 4}}));
  set(13, 13, row({{0, 3}, {1, 3}, {0, 3}, {2, 1}, {0, 5}, {2, 1}, {0, 4}}));
  set(14, 14, row({{0, 6}, {1, 1}, {0, 1}, {1, 1}, {2, 2}, {0, 2}, {2, 2}, {0, 5}}));
  set(15, 15, row({{0, 7}, {1, 1}, {0, 3}, {2, 2}, {0, 7}}));
  set(16, 16, row({{0, 4}, {4, 2}, {0, 14}}));
  set(17, 17, row({{0, 3}, {4, 1}, {0, 2}, {4, 1}, {0, 13}}));
  set(18, 19, row({{0, 2}, {4, 1}, {0, 4}, {4, 1}, {0, 12}}));
  set(20, 20, row({{0, 2}, {4, 2}, {0, 3}, {4, 1}, {0, 12}}));
  set(21, 21, row({{0, 4}, {4, 3}, {0, 13}}));
  const auto frame_sides = row({{15, 2}, {55, 1}, {15, 14}, {57, 1}, {15, 2}});
  const auto frame_top = row({{15, 2}, {35, 1}, {36, 14}, {37, 1}, {15, 2}});
  const auto frame_bottom = row({{15, 2}, {75, 1}, {76, 14}, {77, 1}, {15, 2}});
  const auto line = row({{1, 20}});
  const auto hull = row({{15, 20}});
  set(70, 70, line);
  set(71, 75, hull);
  set(76, 76, frame_top);
  set(77, 84, frame_sides);
  for (int i : {86, 88, 91, 93, 102, 104, 106}) set(i, i, line);
  set(95, 99, frame_sides);
  std::vector<int> edge;
  for (int i = 0; i < 10; ++i) {
    edge.push_back(16);
    edge.push_back(17);
  }
  set(100, 100, edge);
  set(107, 111, hull);
  set(112, 112, frame_top);
  set(113, 121, frame_sides);
  set(122, 122, frame_bottom);
  set(123, 123, row({{0, 11}, {1, 1}, {0, 8}}));
  set(124, 124, row({{0, 12}, {1, 1}, {0, 7}}));
  set(125, 125, row({{0, 13}, {1, 1}, {0, 6}}));
  return m;
}

}  // namespace vs::pack
