// Holds docs/glossary.md: what a player reads in the three programs (their
// string literals), the manual pages, the README's Japanese part and the menu
// and software-centre files says one thing with one term. A rejected variant
// fails here, named with its file, line and the text around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One run of text a player may read, and the line it starts on.
struct Text {
  std::string text;
  int line;
};

// The string literals of a C++ source, comments skipped. Literals that only
// whitespace or comments separate are one text, as the compiler joins them.
std::vector<Text> Literals(const std::string& source) {
  std::vector<Text> texts;
  bool joining = false;
  int line = 1;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '\n') {
      ++line;
    } else if (source.compare(i, 2, "//") == 0) {
      while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
    } else if (source.compare(i, 2, "/*") == 0) {
      const std::size_t end = std::min(source.find("*/", i + 2), source.size());
      line += int(std::count(source.begin() + std::ptrdiff_t(i), source.begin() + std::ptrdiff_t(end), '\n'));
      i = end + 1;
    } else if (c == '"') {
      std::string literal;
      while (++i < source.size() && source[i] != '"') {
        const bool escape = source[i] == '\\' && i + 1 < source.size();
        literal += escape && source[i + 1] == 'n' ? '\n' : source[i + escape];
        i += escape;
      }
      if (joining)
        texts.back().text += literal;
      else
        texts.push_back({literal, line});
      joining = true;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      joining = false;
      // A character literal, so that '"' opens no string.
      if (c == '\'')
        while (++i < source.size() && source[i] != '\'') i += source[i] == '\\';
    }
  }
  return texts;
}

// A rejected variant: where `rejected` matches outside every match of
// `allowed`, the text breaks the glossary.
struct Rule {
  const char* rejected;
  const char* allowed;  // nullptr: allowed nowhere
  const char* why;
};

// The table of docs/glossary.md. The allowed texts are the programs' own
// fixed wording (the settings window's button 「四文字言葉の追加」, the music
// folder question, the heads-up labels 「得点:」「最高得点:」「正解:」「連続正解:」),
// kept exactly as they stand.
const Rule kRules[] = {
    {"熟語", "四字熟語", "四字熟語, never the bare 熟語 (two-character words are 熟語 too)"},
    {"間違えた四字熟語", "(この|前回の|その)ゲームで間違えた四字熟語",
     "the study book's list is 苦手な四字熟語; 間違えた only for what one game missed"},
    {"追加の四字熟語|自分の四字熟語|自分の熟語", nullptr, "the player's own idioms are 追加問題"},
    {"四文字言葉", "四文字言葉の追加", "only the settings window's button 「四文字言葉の追加」"},
    {"パック|問題集", nullptr, "the levelled sets are 級別の四字熟語集"},
    {"ハイスコア", nullptr, "the heads-up label says 最高得点"},
    {"音楽のオン|BGMのオフとオン", nullptr, "the switch is 「BGMのオン・オフ」 everywhere"},
    {"フォルダー|ユーザー|エディター|ブラウザー|ヘッダー|エントリー|パラメーター|メモリー|ドライバー|"
     "コンピューター|サーバー|プリンター|フィルター|マネージャー|ビューアー|プレーヤー|プレイヤー",
     nullptr, "computing words of three or more morae end without ー, as フォルダ does"},
    {"ドライブ", "フォルダかドライブを選んでください", "no drives on this system, but the folder question"},
    {"[0-9] ?件|%[0-9] ?件", nullptr, "idioms are counted in 語, questions in 問"},
    {"([0-9]|%[0-9]|%zu) ?個", "[0-9]個のボール", "idioms are counted in 語; 個 only for the balls"},
    {"([0-9]|%[0-9]|%zu|[^A-Za-z]N) (語|問|件|個|行|回|文字|列目|日|週|ページ)", nullptr,
     "no space between a number and its counter"},
    {"○ 注意|○注意", nullptr, "○ reads as all right; a warning is △"},
    {"文字超", nullptr, "say 長すぎます and the limit"},
};

// A half-width colon right after Japanese text: only the heads-up labels, and
// the game's name before a message on the terminal (as "nurariko-study: ").
const std::regex kHalfWidthColonAllowed("(最高得点|連続正解|得点|正解|ぬらりこ):");

bool IsJapaneseBefore(const std::string& text, std::size_t colon) {
  // Kana, kanji and full-width forms are three UTF-8 bytes starting E3 to EF.
  if (colon < 3) return false;
  const auto lead = static_cast<unsigned char>(text[colon - 3]);
  return lead >= 0xE3 && lead <= 0xEF;
}

std::string Around(const std::string& text, std::size_t at, std::size_t length) {
  std::size_t from = at > 30 ? at - 30 : 0;
  while (from > 0 && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) --from;
  std::size_t to = std::min(text.size(), at + length + 30);
  while (to < text.size() && (static_cast<unsigned char>(text[to]) & 0xC0) == 0x80) ++to;
  std::string around = text.substr(from, to - from);
  for (char& c : around)
    if (c == '\n') c = ' ';
  return around;
}

bool Covered(const std::string& text, std::size_t at, std::size_t length, const std::regex* allowed) {
  if (allowed == nullptr) return false;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), *allowed); m != std::sregex_iterator(); ++m) {
    const auto from = std::size_t(m->position()), to = from + std::size_t(m->length());
    if (from <= at && at + length <= to) return true;
  }
  return false;
}

struct CompiledRule {
  std::regex rejected;
  std::optional<std::regex> allowed;
  const char* why;
};

const std::vector<CompiledRule>& Compiled() {
  static const std::vector<CompiledRule> rules = [] {
    std::vector<CompiledRule> compiled;
    for (const Rule& rule : kRules)
      compiled.push_back({std::regex(rule.rejected),
                          rule.allowed ? std::optional<std::regex>(rule.allowed) : std::nullopt, rule.why});
    return compiled;
  }();
  return rules;
}

// Every break of the glossary in one text, as "where:line: text (why)".
std::vector<std::string> Breaks(const Text& t, const std::string& where) {
  std::vector<std::string> found;
  const std::string& text = t.text;
  const auto at_line = [&](std::size_t at) {
    return where + ":" +
           std::to_string(t.line + std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
  };
  for (const CompiledRule& rule : Compiled()) {
    for (auto m = std::sregex_iterator(text.begin(), text.end(), rule.rejected); m != std::sregex_iterator();
         ++m) {
      const auto at = std::size_t(m->position()), length = std::size_t(m->length());
      if (!Covered(text, at, length, rule.allowed ? &*rule.allowed : nullptr))
        found.push_back(at_line(at) + ": 「" + m->str() + "」 in 「" + Around(text, at, length) + "」 (" +
                        rule.why + ")");
    }
  }
  for (std::size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1))
    if (IsJapaneseBefore(text, at) && !Covered(text, at - 3, 4, &kHalfWidthColonAllowed))
      found.push_back(at_line(at) + ": half-width colon in 「" + Around(text, at, 1) +
                      "」 (Japanese text takes ：)");
  return found;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Files that hold words the player's own files may contain rather than words
// we show: the import dialog recognises 熟語 in a table's header row, and the
// line-break tables list characters, not words.
bool NotOurWording(const fs::path& relative) {
  return relative == "study/column_guess.cpp" || relative == "common/line_breaks.cpp";
}

struct Source {
  std::string where;
  std::vector<Text> texts;
};

std::vector<Source> PlayerVisibleTexts() {
  const fs::path root = NURARIKO_SOURCE_DIR;
  std::vector<Source> sources;
  for (const char* folder :
       {"game", "programs", "settings", "study", "common", "desktop", "platform", "tools/assetgen"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path relative = fs::relative(entry.path(), root);
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || NotOurWording(relative)) continue;
      sources.push_back({relative.string(), Literals(Read(entry.path()))});
    }
  }
  const auto whole = [&](const fs::path& relative) {
    sources.push_back({relative.string(), {{Read(root / relative), 1}}});
  };
  for (const char* folder : {"man", "man/ja", "packaging"})
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".6") || name.ends_with(".desktop") || name.ends_with(".metainfo.xml.in"))
        whole(fs::relative(entry.path(), root));
    }
  // The README's Japanese part, between its two headings.
  const std::string readme = Read(root / "README.md");
  const std::size_t start = readme.find("## ゲームで遊ぶ方へ"), end = readme.find("## For developers");
  if (start != std::string::npos && end != std::string::npos) {
    const int line = int(std::count(readme.begin(), readme.begin() + std::ptrdiff_t(start), '\n')) + 1;
    sources.push_back({"README.md", {{readme.substr(start, end - start), line}}});
  }
  return sources;
}

TEST(Glossary, ScannerReadsLiteralsNotComments) {
  const auto texts = Literals(
      "// 熟語 in a comment\n"
      "/* 熟語\n */ f('\"', \"間違えた\"\n"
      "    \"熟語\"); g(\"a\\\"b\");\n");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "間違えた熟語");
  EXPECT_EQ(texts[0].line, 3);
  EXPECT_EQ(texts[1].text, "a\"b");
}

TEST(Glossary, RulesCatchTheRejectedAndSpareTheAllowed) {
  struct Case {
    const char* text;
    bool breaks;
  } const cases[] = {
      {"苦手な四字熟語の一覧", false},
      {"間違えた熟語はありません", true},
      {"このゲームで間違えた四字熟語", false},
      {"ぬらりこで間違えた四字熟語の復習", true},
      {"四文字言葉の追加", false},
      {"四文字言葉を足す", true},
      {"同じフォルダーに", true},
      {"選んだ 2 問を削除しますか？", true},
      {"選んだ2問を削除しますか？", false},
      {"今日の復習 3 個", true},
      {"サメと8個のボール", false},
      {"4 / 24 件", true},
      {"1 列目", true},
      {"例:（見本）", true},
      {"最高得点:000100", false},
      {"○ 注意：重複", true},
      {"midiファイル・mp3ファイルが存在するフォルダかドライブを選んでください。", false},
      {"ドライブを選ぶ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(!Breaks({c.text, 1}, "case").empty(), c.breaks) << c.text;
}

TEST(Glossary, PlayerVisibleTextsKeepTheGlossary) {
  const std::vector<Source> sources = PlayerVisibleTexts();
  // Only guards against a scan that silently reads nothing (a moved folder).
  ASSERT_FALSE(sources.empty());
  ASSERT_TRUE(
      std::any_of(sources.begin(), sources.end(), [](const Source& s) { return s.where == "README.md"; }));
  std::string report;
  for (const Source& source : sources)
    for (const Text& text : source.texts)
      for (const std::string& found : Breaks(text, source.where)) report += found + "\n";
  EXPECT_TRUE(report.empty()) << "Words outside docs/glossary.md:\n" << report;
}

}  // namespace
