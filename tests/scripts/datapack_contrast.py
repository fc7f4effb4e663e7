#!/usr/bin/env python3
"""Luminance contrast of the free data pack's play sprites against the
stage tiles they fly over.

For every sprite drawn in play (ship, exhaust, enemies, bullets, shots,
items, support ships, the boss) and every tile it meets, the figure is
the ratio of the brighter to the darker mean luminance (Rec. 601 luma of
the displayed colour, 0..255): the mean over the sprite's drawn pixels
against the mean over the tile. A sprite reads over a tile when the ratio
is at least 1.5. Prints each tile's mean, the worst pairs, and the
minimum; exits 1 when the minimum is below the limit given with --min.

Usage: datapack_contrast.py PACKDIR [--min 1.5] [--worst N]
"""
import struct
import sys

# What play draws over the stage, by role (explosions, the cursor and the
# records nothing draws are left out).
ROLES = [("ship", [8]), ("exhaust", range(9, 16)), ("stock icon", [17]),
         ("diver", range(18, 21)), ("turret", range(22, 38)), ("flier", range(38, 44)),
         ("swing piece", range(44, 56)), ("swing body", range(56, 62)),
         ("special plane", [62]), ("main shot", range(63, 67)), ("crosser", range(67, 75)),
         ("small bullet", [75]), ("large bullet", [76]), ("carrier", [87]),
         ("P item", range(88, 104)), ("S item", range(104, 120)), ("support ship", range(120, 124)),
         ("support shot", range(124, 131)), ("M item", range(131, 147)), ("missile pod", [147]),
         ("missile", [148]), ("boss shot", range(153, 159))]

# The tiles the stage map places: space, girder, rocks, wreckage, plating,
# the hull's lower edge, the framed deck. The boss fights over the map's
# last screen: space and girders.
STAGE_TILES = [0, 1, 2, 4, 15, 16, 17, 35, 36, 37, 55, 57, 75, 76, 77]
BOSS_TILES = [0, 1]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def luma_table(pack):
    pal = read(pack + "/gpics.pcx")[-768:]
    return [0.299 * pal[3 * i] + 0.587 * pal[3 * i + 1] + 0.114 * pal[3 * i + 2] for i in range(256)]


def records(data):
    """The sheet's records, walked by their own headers: in the pack every
    record is exactly its size-table entry, so the walk ends at the end."""
    out, pos = [], 0
    while pos + 4 <= len(data):
        w, h = struct.unpack_from("<HH", data, pos)
        out.append((w, h, data[pos + 4:pos + 4 + w * h]))
        pos += 4 + w * h
    if pos != len(data) or len(out) != 159:
        sys.exit(f"ggechar.chr: {len(out)} records over {pos} of {len(data)} bytes, not 159 exactly")
    return out


def sprite_mean(rec, luma):
    px = [p for p in rec[2] if p]
    return sum(luma[p] for p in px) / len(px) if px else 0.0


def ratio(a, b):
    lo, hi = sorted((a, b))
    return hi / max(lo, 1.0)


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    pack, limit, worst = args[0], None, 8
    if "--min" in args:
        limit = float(args[args.index("--min") + 1])
    if "--worst" in args:
        worst = int(args[args.index("--worst") + 1])
    luma = luma_table(pack)
    grim = records(read(pack + "/ggechar.chr"))
    tiles = read(pack + "/tile.map")
    tile_mean = {t: sum(luma[p] for p in tiles[t * 1024:(t + 1) * 1024]) / 1024 for t in STAGE_TILES}
    print("tile mean luminance: " + ", ".join(f"{t}:{tile_mean[t]:.0f}" for t in STAGE_TILES))
    pairs = []
    for role, idx in ROLES:
        for i in idx:
            m = sprite_mean(grim[i], luma)
            pairs += [(ratio(m, tile_mean[t]), f"{role} grim[{i}] ({m:.0f}) over tile {t}") for t in STAGE_TILES]
    for name in ("mid", "lef", "rgt"):
        data = read(f"{pack}/eboss1.{name}")
        w, h = struct.unpack_from("<HH", data, 0)
        m = sprite_mean((w, h, data[4:]), luma)
        pairs += [(ratio(m, tile_mean[t]), f"boss {name} ({m:.0f}) over tile {t}") for t in BOSS_TILES]
    pairs.sort()
    for r, what in pairs[:worst]:
        print(f"  {r:.2f}  {what}")
    low = pairs[0][0]
    below = sum(1 for r, _ in pairs if limit is not None and r < limit)
    print(f"contrast: minimum {low:.2f} over {len(pairs)} sprite-tile pairs" +
          (f", {below} below {limit}" if limit is not None else ""))
    return 1 if below else 0


if __name__ == "__main__":
    sys.exit(main())
