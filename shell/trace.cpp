/*
 * Formats the state of the game after a frame as JSON text and hashes the picture shown with it.
 * TraceWriter::write has format_trace_line fill a stack buffer through Line, then hands the bytes
 * to the output file. The picture's hash comes in as an argument, so PictureHasher runs
 * separately; it carries state from one call to the next, while the formatter keeps none.
 */
#include "shell/trace.h"

#include <cinttypes>
#include <cstring>

#include "game/world.h"
#include "shell/screens.h"

namespace vs {

namespace {

// Appends to a fixed buffer; writing past its end is cut off, never overrun.
struct Line {
  char* buf;
  size_t cap;
  size_t len = 0;
  void put(const char* fmt, auto... args) {
    if (len >= cap) return;
    // A bare text goes through "%s", so no text is ever read as a format.
    int n = 0;
    if constexpr (sizeof...(args) == 0) n = std::snprintf(buf + len, cap - len, "%s", fmt);
    else n = std::snprintf(buf + len, cap - len, fmt, args...);
    // snprintf returns the length the whole text needs, so len is held at the terminating NUL:
    // with cap 16 and len 10, a 9-character text keeps 5 and len becomes 15.
    if (n > 0) len = std::min(cap - 1, len + static_cast<size_t>(n));
  }
  void key(const char* k, long long v) { put(",\"%s\":%lld", k, v); }
  // Quoted, because a JSON reader that holds numbers as doubles would round values above 2^53.
  void hash(const char* k, uint64_t v) { put(",\"%s\":\"%016" PRIx64 "\"", k, v); }
};

}  // namespace

uint64_t PictureHasher::hash(const uint8_t* picture) {
  int row = 0;
  // Before the first picture the buffers hold zeros, and a picture starting with zero rows would
  // wrongly match them.
  if (valid_)
    while (row < kRows && std::memcmp(last_.get() + row * kCols, picture + row * kCols, kCols) == 0) ++row;
  // If rows 0 to 199 match, the chain resumes from after_row_[199]; if all 480 match, the loop
  // below does nothing.
  uint64_t h = row == 0 ? FNV_OFFSET : after_row_[static_cast<size_t>(row - 1)];
  for (; row < kRows; ++row) {
    h = fnv1a64(picture + row * kCols, kCols, h);
    after_row_[static_cast<size_t>(row)] = h;
    std::memcpy(last_.get() + row * kCols, picture + row * kCols, kCols);
  }
  valid_ = true;
  return after_row_[kRows - 1];
}

size_t format_trace_line(const Game& g, const Flow& f, long n, uint64_t frame_hash, char* buf, size_t cap) {
  Line l{buf, cap};
  const Play& p = g.play;
  // The first member carries no comma; key and hash put one in front of theirs.
  l.put("{\"frame\":%ld", n);
  l.key("stflag", f.stflag);
  l.key("menuselect", f.menuselect);
  l.key("realt", f.realt);
  l.key("rt2", f.rt2);
  l.key("dac", g.video.dac_rate);
  l.hash("pallet_hash", fnv1a64(g.video.pallet, sizeof g.video.pallet));
  l.hash("frame_hash", frame_hash);
  l.put(",\"cues\":[");
  for (int i = 0; i < g.sound.cuecount; ++i) l.put(i ? ",%d" : "%d", g.sound.cues[static_cast<size_t>(i)]);
  l.put("]");
  l.key("music", g.sound.sb.sb_mod_active);
  l.key("effectflag", g.sound.effectflag);
  l.key("musicflag", g.sound.musicflag);
  l.key("leftvolum", g.sound.leftvolum);
  l.key("sb_mod_volume", g.sound.sb.sb_mod_volume);
  l.key("score", p.score);
  l.key("myshipnum", p.myshipnum);
  l.key("numspwp", p.numspwp);
  l.key("crtblpower", p.crtblpower);
  l.key("misnum", p.misnum);
  l.key("sbnum", p.sbnum);
  l.key("ms_x", p.ms.x);
  l.key("ms_y", p.ms.y);
  l.key("mapflag", p.mapflag);
  l.key("tcnt", p.tcnt);
  l.key("encnt", p.EN.count);
  l.key("blcnt", p.BL.count);
  l.key("eblcnt", p.EBL.count);
  l.key("itemnum", p.ITM.count);
  l.key("colcnt", p.CL.count);
  l.key("scolcnt", p.SCL.count);
  l.key("playerdieflag", p.playerdieflag);
  l.key("playerstartflag", p.playerstartflag);
  l.key("endflag", p.endflag);
  l.key("fadeccnt", p.fadeccnt);
  l.key("bossflag", p.bossflag);
  l.key("bossdieflag", p.bossdieflag);
  l.key("boss_x", p.bo[0].x);
  l.key("boss_y", p.bo[0].y);
  l.key("boss_life", p.bo[0].life);
  l.key("spwpflag", p.spwpflag);
  l.key("spwpcnt", p.spwpcnt);
  l.put("}\n");
  return l.len;
}

void TraceWriter::write(const Game& g, const Flow& f, long n, uint64_t frame_hash) {
  if (!file_.is_open()) return;
  char buf[16384];
  const size_t len = format_trace_line(g, f, n, frame_hash, buf, sizeof buf);
  file_.write(buf, len);
}

}  // namespace vs
