#include "common/questions_template.h"

namespace nurariko {

// The game starts reading at line 16, so the example below is never taken
// for an idiom however the player leaves it.
const char kQuestionsFileTemplate[] =
    "【ぬらりこ 追加問題】このファイルに四字熟語を書き加えると、ゲームの問題に加わります。\n"
    "最初の15行（この説明）はゲームでは読まれません。行の数を変えずに残しておいてください。\n"
    "16行目（この説明のすぐ次の行）から、1問につき次の3行をこの順に書いてください。\n"
    "　1行目：四字熟語（ちょうど4文字）\n"
    "　2行目：意味（空にしないでください）\n"
    "　3行目：読み（空にしないでください）\n"
    "問題と問題の間には空行を入れず、3行ずつ続けて書いてください。\n"
    "行が抜けたり余分な行が入ったりすると、それより後の問題がすべてずれてしまいます。\n"
    "四字熟語が4文字でない問題や、意味か読みが空の問題は読み飛ばされます。\n"
    "保存するときの文字コードは UTF-8（または Shift-JIS）にしてください。\n"
    "書き加えた問題は、次にゲームを起動したときから出題されます。\n"
    "例：（次の3行は書き方の見本です。この部分はゲームに読まれません）\n"
    "　捲土重来\n"
    "　一度負けた者が、勢いを盛り返して再びやって来ること\n"
    "　けんどちょうらい\n";

}  // namespace nurariko
