// The story and the captions in readable Korean; the Johab bytes that
// are drawn are made from these same literals when the program is compiled.
#include "resources/texts.h"

namespace vs {

namespace {

// Keeps the story and captions as UTF-8 literals in two languages and hands them out both readable
// and ready to draw. The compiler turns each literal into a JohabLine, line_pointers collects the
// start of every story line, and texts_for bundles the views and pointers of one language.
// Everything lives in static storage, so the pointers and references stay valid for the whole run.
// Entry i has to mean the same line in both languages and in both forms.
constexpr std::array<std::u8string_view, STORY_LINES> story_utf8 = {
    u8"옛날에 용서가 안돼는 녀석이 있으니 이름하여 노가리...",        // 0
    u8"불의를 보면 참지못하는 우리의 주인공 부이리가 있었다!",        // 1
    u8"부이리는 노가리를 무찌르기 위해 목숨을 건 여행을 시작하는데",  // 2
    u8"그 멀고도 험한 길에는 무수히 많은 적들이 있었다.",             // 3
    u8"그러나 우리의 주인공 부이리...",                               // 4
    u8"그는 오늘도 동료들의 원수 노가리를 생각하며 놀고있었다.",      // 5
    u8"역시 그는 주인공이었던 것이다.",                               // 6
    u8"어둠의 세상에 빛이 되어주는 부이리",                           // 7
    u8"아~ 그가 없으면 이 지구는 끝이란 말인가...",                   // 8
    u8"과연 부이리의 운명은 어떻게 될것인가?",                        // 9
    u8"부이리가 사느냐 죽느냐는 바로 여러분의 손놀림에 달렸다...",    // 10
    u8"잘 피하면 살고... 못 피하면 죽는다.",                          // 11
    u8"아무쪼록 여러분의 건투를 빌려 꼭 노가리를 죽여주길...",        // 12
    u8"그런데 소문에 의하면 노가리는 무적이라는 이야기가....",        // 13
    u8"한번 죽었다고 실망말고 죽일때까지 해보자...",                  // 14
    u8"잘해보자...",                                                  // 15
    u8"END",                                                          // 16
    u8" ",                                                            // 17
    u8" ",                                                            // 18
};

constexpr std::u8string_view caption_utf8 = u8"솔바람 공작반";
// The spaces belong to the label and count towards its width: at normal size houttextxy advances
// 16 + 8 + 8 + 16 + 8 = 56 pixels, against 48 for the English label.
constexpr std::u8string_view score_utf8 = u8"점  수 ";

// Our translation, line for line; within 70 characters, so that every line
// fits the screen from x = 50 at 8 pixels a character.
constexpr std::array<std::u8string_view, STORY_LINES> story_en_utf8 = {
    u8"Once upon a time there lived an unforgivable rascal called Nogari...",   // 0
    u8"And there was our hero Buiri, who could never stand injustice!",         // 1
    u8"To defeat Nogari, Buiri set out on a journey at the risk of his life,",  // 2
    u8"and on that long and perilous road lay countless enemies.",              // 3
    u8"But our hero Buiri...",                                                  // 4
    u8"was loafing about again today, thinking of Nogari, his friends' foe.",   // 5
    u8"He was a true hero after all.",                                          // 6
    u8"Buiri, the one light in a world of darkness.",                           // 7
    u8"Ah~ without him, is this the end of the Earth...",                       // 8
    u8"What fate awaits Buiri?",                                                // 9
    u8"Whether Buiri lives or dies is in your nimble hands...",                 // 10
    u8"Dodge well and live... dodge badly and die.",                            // 11
    u8"We wish you all the luck: be sure to do Nogari in...",                   // 12
    u8"But rumour has it that Nogari cannot be killed....",                     // 13
    u8"Don't lose heart if you die once; keep at it until he's dead...",        // 14
    u8"Let's do it right...",                                                   // 15
    u8"END",                                                                    // 16
    u8" ",                                                                      // 17
    u8" ",                                                                      // 18
};

constexpr std::u8string_view caption_en_utf8 = u8"Solbaram Works";
constexpr std::u8string_view score_en_utf8 = u8"SCORE ";

// Being consteval, this cannot be left to run time: text that cannot be converted in a constant
// expression stops the build. The array type does not enforce a full list, though; an entry left
// out at the end would become an empty view without an error, which is why the blank last lines
// are written out.
consteval std::array<JohabLine, STORY_LINES> johab_lines(const std::array<std::u8string_view, STORY_LINES>& text) {
  std::array<JohabLine, STORY_LINES> out{};
  for (int i = 0; i < STORY_LINES; ++i) out[static_cast<size_t>(i)] = johab(text[static_cast<size_t>(i)]);
  return out;
}

// These objects own the bytes that get drawn. They have to stay at namespace scope, since the
// pointer tables below refer into them.
constexpr std::array<JohabLine, STORY_LINES> story_johab = johab_lines(story_utf8);
constexpr JohabLine caption_johab = johab(caption_utf8);
constexpr JohabLine score_johab = johab(score_utf8);
// English takes the same route, so the drawing code needs no second path. A line of 70 characters
// from x = 50 ends at 50 + 70 * 8 = 610.
constexpr std::array<JohabLine, STORY_LINES> story_en = johab_lines(story_en_utf8);
constexpr JohabLine caption_en = johab(caption_en_utf8);
constexpr JohabLine score_en = johab(score_en_utf8);

// The result points into the argument and copies no text, so pass a named static array, never the
// temporary that johab_lines returns.
constexpr std::array<const uint8_t*, STORY_LINES> line_pointers(const std::array<JohabLine, STORY_LINES>& lines) {
  std::array<const uint8_t*, STORY_LINES> p{};
  for (int i = 0; i < STORY_LINES; ++i) p[static_cast<size_t>(i)] = lines[static_cast<size_t>(i)].data();
  return p;
}

constexpr std::array<const uint8_t*, STORY_LINES> statement_en = line_pointers(story_en);

}  // namespace

// The initialisers here are constant expressions, so these tables are ready before any dynamic
// initialisation, whichever source file that runs in.
const std::array<std::u8string_view, STORY_LINES> story_text = story_utf8;
const std::array<const uint8_t*, STORY_LINES> statement = line_pointers(story_johab);

const std::u8string_view logo_caption_text = caption_utf8;
// No length travels with the pointer; houttextxy finds the end by the zero byte.
const uint8_t* const logo_caption = caption_johab.data();

const std::u8string_view score_caption_text = score_utf8;
const uint8_t* const score_caption = score_johab.data();

const Texts& texts_for(Lang lang) {
  // Built on the first call and kept until the program ends, so Resources can hold the address.
  // The two story members are references and bind to the arrays above without a copy. Values are
  // matched to members by position, readable form before drawn form, so a change of order in Texts
  // must be repeated in both objects.
  static const Texts korean{story_text, statement, logo_caption_text, logo_caption, score_caption_text, score_caption};
  static const Texts english{story_en_utf8,     statement_en,  caption_en_utf8,
                             caption_en.data(), score_en_utf8, score_en.data()};
  // Any value other than Lang::en selects Korean, which is also what a new Resources starts with.
  return lang == Lang::en ? english : korean;
}

}  // namespace vs
