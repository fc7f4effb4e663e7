// The story and the caption: the Johab bytes made at compile time from the
// readable Korean must be exactly what the system's JOHAB converter gives.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/texts.h"

namespace {

// UTF-8 -> JOHAB through glibc's iconv; empty with ok = false on failure.
std::vector<uint8_t> iconv_johab(std::u8string_view text, bool& ok) {
  ok = false;
  iconv_t cd = iconv_open("JOHAB", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in(reinterpret_cast<const char*>(text.data()), text.size());
  std::vector<char> out(in.size() * 2 + 8);
  char* inp = in.data();
  size_t inleft = in.size();
  char* outp = out.data();
  size_t outleft = out.size();
  const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inleft != 0) return {};
  ok = true;
  return {out.data(), outp};
}

bool have_iconv_johab() {
  iconv_t cd = iconv_open("JOHAB", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

std::vector<uint8_t> zstring(const uint8_t* s) { return {s, s + std::strlen(reinterpret_cast<const char*>(s))}; }

// Pixels a Johab string advances the pen in normal size: 16 per syllable,
// 8 per ASCII character.
int normal_width(const uint8_t* s) {
  int w = 0;
  for (size_t i = 0; s[i] != 0;) {
    if (s[i] > 0x7f) {
      w += 16;
      i += 2;
    } else {
      w += 8;
      i += 1;
    }
  }
  return w;
}

TEST(FrontendTexts, SyllablesWithKnownCodes) {
  struct Case {
    char32_t cp;
    uint16_t code;
  };
  const Case cases[] = {
      {U'가', 0x8861}, {U'각', 0x8862}, {U'점', 0xB8F1}, {U'수', 0xAE81},
      {U'힣', 0xD3BD}, {U'솔', 0xADA9},  // 힣 is the last syllable; its final lies past the unused code 18
  };
  for (const auto& c : cases) EXPECT_EQ(vs::johab_syllable(c.cp), c.code) << std::hex << c.code;
  static_assert(vs::johab(u8"가 A").at(0) == 0x88 && vs::johab(u8"가 A").at(1) == 0x61 &&
                vs::johab(u8"가 A").at(2) == ' ' && vs::johab(u8"가 A").at(3) == 'A' && vs::johab(u8"가 A").at(4) == 0);
}

TEST(FrontendTexts, EverySyllableMatchesTheSystemConverter) {
  if (!have_iconv_johab()) GTEST_SKIP() << "iconv has no JOHAB here";
  for (char32_t cp = 0xAC00; cp <= 0xD7A3; ++cp) {
    const char8_t utf8[3] = {static_cast<char8_t>(0xE0 | (cp >> 12)), static_cast<char8_t>(0x80 | ((cp >> 6) & 0x3F)),
                             static_cast<char8_t>(0x80 | (cp & 0x3F))};
    bool ok = false;
    const auto want = iconv_johab(std::u8string_view(utf8, 3), ok);
    ASSERT_TRUE(ok && want.size() == 2) << std::hex << static_cast<uint32_t>(cp);
    const uint16_t code = vs::johab_syllable(cp);
    ASSERT_EQ(code >> 8, want[0]) << std::hex << static_cast<uint32_t>(cp);
    ASSERT_EQ(code & 0xFF, want[1]) << std::hex << static_cast<uint32_t>(cp);
  }
}

TEST(FrontendTexts, StoryAndCaptionBytesMatchTheSystemConverter) {
  if (!have_iconv_johab()) GTEST_SKIP() << "iconv has no JOHAB here";
  for (int i = 0; i < vs::STORY_LINES; ++i) {
    bool ok = false;
    const auto want = iconv_johab(vs::story_text[static_cast<size_t>(i)], ok);
    ASSERT_TRUE(ok) << "line " << i;
    EXPECT_EQ(zstring(vs::statement[static_cast<size_t>(i)]), want) << "line " << i;
  }
  for (const auto& [text, bytes] :
       {std::pair{vs::logo_caption_text, vs::logo_caption}, std::pair{vs::score_caption_text, vs::score_caption}}) {
    bool ok = false;
    const auto want = iconv_johab(text, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(zstring(bytes), want);
  }
}

// The run-time conversion (the generator's) gives the compile-time bytes
// and drops what Johab cannot hold, without reading past a cut-off end.
TEST(FrontendTexts, RunTimeConversionDropsWhatJohabCannotHold) {
  for (int i = 0; i < vs::STORY_LINES; ++i) {
    const std::string j = vs::to_johab(vs::story_text[static_cast<size_t>(i)]);
    EXPECT_EQ(std::vector<uint8_t>(j.begin(), j.end()), zstring(vs::statement[static_cast<size_t>(i)])) << i;
  }
  struct Case {
    std::string_view utf8;
    std::string_view johab;
  };
  const Case cases[] = {
      {"A\xea\xb0\x80", "A\x88\x61"},  // A가
      {"\xe3\x84\xb1x", "x"},          // the lone jamo ㄱ (U+3131) is not a syllable
      {"\xf0\x9f\x99\x82!", "!"},      // a four-byte character
      {"\xc3\xa9", ""},                // é
      {"\xea\xb0", ""},                // a syllable cut off at the end
      {"\xea"
       "A\x80",
       "A"},                                // a lead byte without its continuation
      {"\x80\xbf", ""},                     // stray continuation bytes
      {std::string_view("a\0b", 3), "ab"},  // NUL is no character of a text
  };
  for (const Case& c : cases) EXPECT_EQ(vs::to_johab(c.utf8), c.johab) << c.johab;
}

TEST(FrontendTexts, StoryShape) {
  EXPECT_EQ(zstring(vs::statement[16]), (std::vector<uint8_t>{'E', 'N', 'D'}));
  EXPECT_EQ(zstring(vs::statement[17]), (std::vector<uint8_t>{' '}));
  EXPECT_EQ(zstring(vs::statement[18]), (std::vector<uint8_t>{' '}));
  EXPECT_EQ(vs::story_text[0], u8"옛날에 용서가 안돼는 녀석이 있으니 이름하여 노가리...");
  EXPECT_EQ(vs::logo_caption_text, u8"솔바람 공작반");
  // Every line fits between x = 50 and the right edge.
  for (int i = 0; i < vs::STORY_LINES; ++i)
    EXPECT_LE(50 + normal_width(vs::statement[static_cast<size_t>(i)]), 640) << "line " << i;
  // The caption, large (32 per syllable, 8 per space), fits from x = 350.
  EXPECT_EQ(normal_width(vs::logo_caption), 6 * 16 + 8);
}

}  // namespace

namespace {

bool ascii_only(const uint8_t* s) {
  for (; *s; ++s)
    if (*s < 0x20 || *s > 0x7e) return false;
  return true;
}

}  // namespace

// The English texts are printable ASCII (the 8x8 set draws them), line for
// line with the Korean story, and fit where the Korean ones are drawn.
TEST(FrontendTexts, EnglishTextsAreAsciiLineForLine) {
  const vs::Texts& en = vs::texts_for(vs::Lang::en);
  const vs::Texts& ko = vs::texts_for(vs::Lang::ko);
  EXPECT_EQ(ko.statement.data(), vs::statement.data()) << "Korean is the game's own texts";
  EXPECT_EQ(ko.logo_caption, vs::logo_caption);
  EXPECT_EQ(ko.score_caption, vs::score_caption);
  for (int i = 0; i < vs::STORY_LINES; ++i) {
    const uint8_t* line = en.statement[static_cast<size_t>(i)];
    EXPECT_TRUE(ascii_only(line)) << "line " << i;
    EXPECT_LE(50 + normal_width(line), 640) << "line " << i;
    EXPECT_EQ(std::string(en.story_text[static_cast<size_t>(i)].begin(), en.story_text[static_cast<size_t>(i)].end()),
              std::string(reinterpret_cast<const char*>(line)))
        << "line " << i;
    if (i >= 16) {
      EXPECT_EQ(zstring(line), zstring(vs::statement[static_cast<size_t>(i)])) << "END and the two blank lines";
    } else {
      EXPECT_GT(std::strlen(reinterpret_cast<const char*>(line)), 8u) << "line " << i;
    }
  }
  EXPECT_TRUE(ascii_only(en.logo_caption));
  // ASCII is never enlarged: the credit keeps within the dark place the
  // logo leaves for the Korean one (x 350 to 565).
  EXPECT_LE(350 + normal_width(en.logo_caption), 565);
  EXPECT_TRUE(ascii_only(en.score_caption));
  EXPECT_LE(normal_width(en.score_caption), normal_width(vs::score_caption));
}
