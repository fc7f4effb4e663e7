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

# Size table of ggechar.chr as runs (first, last, bytes), the game's own.
GRIM_RUNS = [(0, 7, 3082), (8, 8, 5317), (9, 15, 854), (16, 16, 356), (17, 17, 1570),
             (18, 20, 2614), (21, 21, 7660), (22, 37, 7569), (38, 43, 3604), (44, 55, 2308),
             (56, 56, 840), (57, 57, 1579), (58, 58, 2293), (59, 59, 2269), (60, 60, 2422),
             (61, 61, 4372), (62, 62, 7602), (63, 66, 356), (67, 74, 2884), (75, 75, 60),
             (76, 76, 200), (77, 77, 2556), (78, 78, 1984), (79, 80, 1828), (81, 81, 1486),
             (82, 82, 874), (83, 83, 487), (84, 84, 289), (85, 85, 420), (86, 86, 804),
             (87, 87, 680), (88, 104, 625), (105, 119, 671), (120, 123, 1194), (124, 124, 669),
             (125, 125, 829), (126, 126, 786), (127, 127, 704), (128, 128, 844),
             (129, 130, 862), (131, 133, 1432), (134, 134, 1058), (135, 135, 724),
             (136, 136, 1156), (137, 137, 1444), (138, 138, 1552), (139, 139, 1480),
             (140, 140, 1588), (141, 141, 1480), (142, 142, 1192), (143, 143, 652),
             (144, 144, 1120), (145, 145, 1444), (146, 146, 1516), (147, 147, 354),
             (148, 148, 676), (149, 152, 718), (153, 158, 2248)]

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


def records(data, sizes):
    out, pos = [], 0
    for n in sizes:
        w, h = struct.unpack_from("<HH", data, pos)
        if 4 + w * h != n:
            sys.exit(f"record at {pos}: {w}x{h} does not fill its {n} bytes")
        out.append((w, h, data[pos + 4:pos + n]))
        pos += n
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
    sizes = [n for a, b, n in GRIM_RUNS for _ in range(a, b + 1)]
    grim = records(read(pack + "/ggechar.chr"), sizes)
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
