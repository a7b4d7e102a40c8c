// The test sheet from the command line, for teachers: nurariko-study
// --test-sheet OUT.pdf [--count N] [--kind kakitori|yomi] [--from SOURCE].
#pragma once

#include <optional>
#include <string>

namespace nurariko {

inline constexpr const char* kSheetSynopsis =
    "[--test-sheet 出力.pdf [--count 数] [--kind kakitori|yomi] "
    "[--from due|missed|shokyu|chukyu|jokyu|builtin]]";
inline constexpr const char* kSheetOptions =
    "  --test-sheet 出力.pdf  ウィンドウを開かずに、テスト用紙 (A4 の PDF) を作ります\n"
    "  --count 数        問題の数 (10〜50、既定は 20)\n"
    "  --kind 種類       kakitori (意味と読みから書き取り、既定) か yomi (読み)\n"
    "  --from 出題元     due (今日の復習)、missed (苦手な四字熟語)、shokyu・chukyu・jokyu (級)、\n"
    "                    builtin (ゲームの170語、既定)\n";

// Nothing when the arguments ask for no test sheet; otherwise makes it (a
// Qt application of its own, no display needed) and returns the exit status.
std::optional<int> RunSheetCommand(int argc, char** argv, const std::string& appDir);

}  // namespace nurariko
