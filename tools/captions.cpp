#include "tools/captions.h"

#include <iterator>

namespace vs::pack {

namespace {

// Korean caption, English caption. Capitals, as the pictures set them.
constexpr Caption CAPTIONS[] = {
    {"게임 시작", "START GAME"},
    {"소리 설정", "SOUND"},
    {"조작 설정", "CONTROLS"},
    {"최고 점수", "HIGH SCORES"},
    {"데모 보기", "DEMO"},
    {"끝내기", "QUIT"},
    {"예", "YES"},
    {"아니오", "NO"},
    {"켜짐", "ON"},
    {"꺼짐", "OFF"},
    {"효과음", "EFFECTS"},
    {"배경 음악", "MUSIC"},
    {"소리와 음악", "SOUND & MUSIC"},
    {"입력 장치", "INPUT DEVICES"},
    {"키보드", "KEYBOARD"},
    {"키보드 없음", "NO KEYBOARD"},
    {"조이스틱", "JOYSTICK"},
    {"조이스틱 없음", "NO JOYSTICK"},
    {"마우스", "MOUSE"},
    {"마우스 없음", "NO MOUSE"},
    {"부이리 대 노가리", "BUIRI VS NOGARI"},
    // Under the big "GAME OVER" the Korean picture says it once more in
    // Korean; the English one has nothing to add.
    {"게임 오버", ""},
    {"스페이스 바를 누르세요", "PRESS THE SPACE BAR"},
};

}  // namespace

std::span<const Caption> captions() { return CAPTIONS; }

std::string caption(const std::string& ko, Lang lang) {
  if (lang == Lang::ko) return ko;
  for (const Caption& c : CAPTIONS)
    if (ko == c.ko) return c.en;
  return ko;
}

}  // namespace vs::pack
