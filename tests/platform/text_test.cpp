/*
 * Follows text from a face name to pixels without a window: names are resolved through fontconfig,
 * a line is split into runs of the chosen face and a Japanese fallback, and the writer's
 * measurements are checked against the textures it draws. The fixtures share one headless platform
 * and hold a writer in the game's face, joined in the derived one by a writer in a Latin face, so
 * that the two can be compared. Expectations are bounds and relations, not stored pictures, and
 * need the named fonts to be installed.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "fonts/family_names.h"
#include "fonts/font_resolver.h"
#include "platform/headless/headless_devices.h"
#include "platform/headless/headless_platform.h"
#include "platform/text/font_cache.h"
#include "platform/text/text_line.h"

namespace nurariko {
namespace {

class Text : public ::testing::Test {
 protected:
  Text() : large_(headless_.platform().text.CreateTextWriter()) {
    large_->SetWriterFont(FontSpec{"ＭＳ Ｐゴシック", 21, true});
  }

  struct Coverage {
    int full = 0, partial = 0, notWhite = 0;
  };
  // Sorts pixels by alpha: 255 is full, 1 to 254 partial, and 0 is not counted. The colour check
  // is separate, so a covered pixel that is not white counts twice, once by its alpha and once in
  // notWhite.
  static Coverage Count(const Texture& t) {
    Coverage c;
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) {
        const Colour p = t.Pixel(x, y);
        const Colour a = p >> 24;
        if (a == 255)
          ++c.full;
        else if (a > 0)
          ++c.partial;
        if (a > 0 && (p & 0xFFFFFF) != 0xFFFFFF) ++c.notWhite;
      }
    return c;
  }

  // Must stay declared before the writer: members are built in this order, and the writer is
  // created from the platform. It is also destroyed after the writer for the same reason.
  HeadlessPlatform headless_;
  std::unique_ptr<TextWriter> large_;
};

TEST_F(Text, TheGameFaceIsTheProportionalJapaneseGothic) {
  // Either spelling of the face may be asked for and either may be the name it is checked against,
  // so all eight pairs have to hold.
  for (const char* face : {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック"})
    for (const char* name : {"IPAPGothic", "IPA Pゴシック"})
      EXPECT_TRUE(ResolvesToFamily(face, name, true)) << face << " as " << name;
  EXPECT_FALSE(ResolvesToFamily("ＭＳ Ｐゴシック", "IPAGothic", true)) << "not the fixed-width gothic";
  // Proportional: narrow letters take less room than wide ones.
  EXPECT_LT(large_->TextWidth("iiiiiiii"), large_->TextWidth("MMMMMMMM"));
}

TEST_F(Text, JapaneseTextBecomesAntiAliasedWhiteGlyphsSizedToTheText) {
  for (const char* text : {"ぬらりこ", "ＭＳ Ｐゴシック", "四"}) {
    auto t = CreateTextTexture(*large_, text);
    EXPECT_EQ(t->Width(), large_->TextWidth(text)) << text;
    EXPECT_EQ(t->Height(), large_->TextHeight(text)) << text;
    EXPECT_GE(t->Height(), 21) << text;
    EXPECT_LE(t->Height(), 26) << text;
    const Coverage c = Count(*t);
    EXPECT_GT(c.full, 10) << text;
    EXPECT_GT(c.partial, 10) << text << ": anti-aliased edges";
    EXPECT_EQ(c.notWhite, 0) << text;
    EXPECT_EQ(t->Pixel(0, 0) >> 24, 0u) << text << ": the corner is not covered";
  }
  // Four proportional kana: between three and four ems wide.
  EXPECT_GT(large_->TextWidth("ぬらりこ"), 3 * 21);
  // With the lower bound this allows 64 to 88 pixels for the four kana; the four extra pixels are
  // slack beyond four full ems.
  EXPECT_LE(large_->TextWidth("ぬらりこ"), 4 * 21 + 4);
}

// Synthetic bold thickens strokes down as much as sideways: the middle dots of
// 「・・・」 stay dots instead of running together into a rule.
TEST_F(Text, BoldMiddleDotsStayRound) {
  auto t = CreateTextTexture(*large_, "・");
  // The bounds start inside out, so the first inked pixel sets all four. If nothing is inked,
  // right stays -1 and the assertion below stops the test before the shape is compared.
  int left = t->Width(), right = -1, top = t->Height(), bottom = -1;
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x)
      if ((t->Pixel(x, y) >> 24) >= 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left);
  // The left side is the width less one, so the dot may be one pixel wider than high: columns 4 to
  // 8 and rows 10 to 13 give 4 <= 4 and pass.
  EXPECT_LE(right - left, bottom - top + 1) << "the dot is wider than it is high";
  // Three dots leave ink-free columns between them.
  auto dots = CreateTextTexture(*large_, "・・・");
  int gaps = 0;
  bool inked = false;
  for (int x = 0; x < dots->Width(); ++x) {
    bool any = false;
    // A lower threshold than for the single dot: even a faint bridge between two dots counts as
    // ink and closes the gap.
    for (int y = 0; y < dots->Height(); ++y) any = any || (dots->Pixel(x, y) >> 24) >= 64;
    // A gap is counted where a blank column follows an inked one. Three separate dots give two, or
    // three if blank columns follow the last; dots run together give one at most.
    if (inked && !any) ++gaps;
    inked = any;
  }
  EXPECT_GE(gaps, 2);
}

TEST_F(Text, TheFontCanBeChangedInPlace) {
  const int height21 = large_->TextHeight("四"), width21 = large_->TextWidth("四四");
  // The font is changed through the reference, with no new call to SetWriterFont, and the next
  // measurement must already use the new size.
  large_->WriterFont().pixelHeight = 13;
  EXPECT_LT(large_->TextHeight("四"), height21);
  EXPECT_LT(large_->TextWidth("四四"), width21);
  EXPECT_GE(large_->TextHeight("四"), 13);

  // Back to the first size, so that the two pictures below differ in weight alone.
  large_->WriterFont().pixelHeight = 21;
  large_->WriterFont().bold = false;
  const Coverage regular = Count(*CreateTextTexture(*large_, "ぬらりこ"));
  large_->WriterFont().bold = true;
  const Coverage bold = Count(*CreateTextTexture(*large_, "ぬらりこ"));
  EXPECT_GT(bold.full, regular.full) << "bold strokes cover more pixels";
}

TEST_F(Text, DrawingReplacesTheBoxAndIsClippedAtTheTextureEdge) {
  Texture t;
  t.FillColour = 0xFF123456;
  t.SetTextureSize(16, 16);
  // The text is at least 21 pixels high and over 63 wide, so this box covers rows 0 to 15 of the
  // right half, and the next one covers rows 10 to 15 across the whole texture. The top left pixel
  // lies left of the first and above the second.
  large_->DrawTextToTexture(8, -4, t, "ぬらりこ");
  large_->DrawTextToTexture(-30, 10, t, "ぬらりこ");
  EXPECT_EQ(t.Pixel(0, 0), 0xFF123456u) << "outside both boxes";
  int replaced = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x)
      if (y < 16 && t.Pixel(x, y) != 0xFF123456u) ++replaced;
  // The right half has 8 * 16 = 128 pixels, all inside the first box. Changing only the inked ones
  // would leave the background between the strokes in its old colour.
  EXPECT_GT(replaced, 8 * 10) << "the box replaces the old pixels, covered or not";

  // The version is compared as well as drawn pixels would be: an empty text must not even mark the
  // texture as changed.
  const auto version = t.Version();
  large_->DrawTextToTexture(0, 0, t, "");
  EXPECT_EQ(t.Version(), version) << "an empty text draws nothing";
  EXPECT_EQ(large_->TextWidth(""), 0);
}

// A face without Japanese, as the settings program's font dialog offers.
class LatinOnlyFace : public Text {
 protected:
  LatinOnlyFace() : latin_(headless_.platform().text.CreateTextWriter()) {
    latin_->SetWriterFont(FontSpec{"DejaVu Sans", 21, true});
  }

  // Pixels row by row without the size, so two pictures differ when their pixel counts or any one
  // pixel differ.
  std::vector<Colour> Picture(TextWriter& writer, const char* text) {
    auto t = CreateTextTexture(writer, text);
    std::vector<Colour> pixels;
    for (int y = 0; y < t->Height(); ++y)
      for (int x = 0; x < t->Width(); ++x) pixels.push_back(t->Pixel(x, y));
    return pixels;
  }

  std::unique_ptr<TextWriter> latin_;
};

TEST_F(LatinOnlyFace, JapaneseCharactersComeFromTheJapaneseFallback) {
  // Without this face installed a substitute would be drawn instead, perhaps one with Japanese
  // glyphs, and the tests below would say nothing about the fallback.
  ASSERT_TRUE(ResolvesToFamily("DejaVu Sans", "DejaVu Sans", true));
  // No installed face has a glyph for this one: it shows the missing-glyph box.
  const auto box = Picture(*latin_, "\U0010FFFD");
  // A ball character, a meaning line and the HUD words.
  for (const char* text : {"四", "字", "一つの行為で二つの利益を得ること", "連続正解", "最高得点"}) {
    const auto picture = Picture(*latin_, text);
    const Coverage c = Count(*CreateTextTexture(*latin_, text));
    EXPECT_GT(c.full, 10) << text << ": the glyphs have ink";
    EXPECT_NE(picture, box) << text;
  }
  // Boxes would all look alike; glyphs differ from each other.
  EXPECT_NE(Picture(*latin_, "四"), Picture(*latin_, "字"));
  EXPECT_NE(Picture(*latin_, "四"), Picture(*latin_, "\U0010FFFD\U0010FFFD"));
}

TEST_F(LatinOnlyFace, TheChosenFaceDrawsWhatItCanAndTheFallbackMatchesItsSizeAndWeight) {
  // Latin letters stay in the chosen face: they differ from the game face's.
  EXPECT_NE(Picture(*latin_, "Stage 2"), Picture(*large_, "Stage 2"));
  // A mixed line is as wide as its parts.
  const int mixed = latin_->TextWidth("Stage 四");
  EXPECT_GE(mixed, latin_->TextWidth("Stage ") + latin_->TextWidth("四") - 2);
  EXPECT_LE(mixed, latin_->TextWidth("Stage ") + latin_->TextWidth("四") + 2);

  // The same size as the game's own face gives the character.
  EXPECT_NEAR(latin_->TextWidth("四"), large_->TextWidth("四"), 2);
  latin_->WriterFont().pixelHeight = 13;
  // A full-width character is about one em wide, so 11 to 15 pixels pass. A fallback left at the
  // earlier 21 pixels would fail.
  EXPECT_NEAR(latin_->TextWidth("四"), 13, 2);

  // And the same weight.
  latin_->WriterFont().pixelHeight = 21;
  const Coverage bold = Count(*CreateTextTexture(*latin_, "四字熟語"));
  latin_->WriterFont().bold = false;
  const Coverage regular = Count(*CreateTextTexture(*latin_, "四字熟語"));
  // Strictly more: a fallback that ignored the weight would give two equal counts.
  EXPECT_GT(bold.full, regular.full);
}

// Texts drawn one under another keep their places whatever their glyphs.
TEST(TextHeight, IsTheLineHeightForEveryString) {
  HeadlessPlatform headless;
  auto writer = headless.platform().text.CreateTextWriter();
  for (const char* face : {"ＭＳ Ｐゴシック", "DejaVu Sans"}) {
    for (int pixels : {13, 21}) {
      writer->SetWriterFont(FontSpec{face, pixels, true});
      // One kana sets the height that all the other strings must match exactly. Its own range is
      // 13 to 19 pixels at size 13 and 21 to 31 at size 21, as the halves are cut off.
      const int height = writer->TextHeight("あ");
      EXPECT_GE(height, pixels) << face << " " << pixels;
      EXPECT_LE(height, pixels * 3 / 2) << face << " " << pixels;
      for (const char* text :
           {"", "連続正解 12", "STAGE 2", "gjpqy", "ÅÉÎ", "ー", "最高得点 000000", "「（）」"}) {
        EXPECT_EQ(writer->TextHeight(text), height) << face << " " << pixels << " " << text;
        // The empty string is measured like the others, but no texture is made from it.
        if (*text) {
          EXPECT_EQ(CreateTextTexture(*writer, text)->Height(), height) << face << " " << text;
        }
      }
    }
  }
}

TEST_F(Text, InstalledFamiliesIncludeLocalizedNames) {
  const auto families = headless_.platform().text.InstalledFamilies();
  for (const char* name : {"IPAPGothic", "IPA Pゴシック"})
    EXPECT_NE(std::find(families.begin(), families.end(), name), families.end()) << name;
  // Exactly one entry, however many installed files carry the name.
  EXPECT_EQ(std::count(families.begin(), families.end(), "IPAPGothic"), 1);
}

namespace face_names {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Names and languages are two parallel lists in the pattern: the nth language belongs to the nth
// name, so both are added in the same step. The order given is the order kept, and an empty list
// makes a pattern without names.
PatternPtr Named(std::initializer_list<std::pair<const char*, const char*>> families) {
  PatternPtr p(FcPatternCreate());
  for (const auto& [name, lang] : families) {
    FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
    FcPatternAddString(p.get(), FC_FAMILYLANG, reinterpret_cast<const FcChar8*>(lang));
  }
  return p;
}

// A Japanese desktop gets the Japanese name first; the face is the same.
TEST(FamilyNames, AFaceAnswersToEveryOneOfItsNames) {
  const PatternPtr japaneseFirst = Named({{"IPA Pゴシック", "ja"}, {"IPAPGothic", "en"}});
  const PatternPtr englishFirst = Named({{"IPAPGothic", "en"}, {"IPA Pゴシック", "ja"}});
  for (const FcPattern* face : {japaneseFirst.get(), englishFirst.get()}) {
    EXPECT_TRUE(CarriesFamily(*face, "IPAPGothic"));
    EXPECT_TRUE(CarriesFamily(*face, "IPA Pゴシック"));
    // The comparison is exact: another family, other capitals, a mere beginning, a trailing space
    // and the empty name are each refused.
    for (const char* other : {"IPAGothic", "ipapgothic", "IPA", "IPAPGothic ", ""})
      EXPECT_FALSE(CarriesFamily(*face, other)) << other;
  }
  // The names come back in the pattern's order, not sorted or with the English one first.
  EXPECT_EQ(FamilyNamesOf(*japaneseFirst), (std::vector<std::string>{"IPA Pゴシック", "IPAPGothic"}));
  EXPECT_TRUE(FamilyNamesOf(*Named({})).empty());
}

// What fontconfig answers a Japanese desktop, whatever this process's locale.
TEST(FamilyNames, FontconfigsJapaneseOrderedAnswerStillNamesTheFace) {
  PatternPtr asked = Named({});
  FcPatternAddString(asked.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("IPAPGothic"));
  // The desktop's language, which fontconfig takes from the locale when the
  // pattern names none, orders the names it answers with.
  FcPatternAddString(asked.get(), FC_NAMELANG, reinterpret_cast<const FcChar8*>("ja"));
  // Both substitutions have to come before the match: the configuration's rules first, then the
  // defaults for whatever is still unset. A null configuration means the current one.
  FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern);
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  // The match is a new pattern that the caller owns, hence the owning pointer; it is null if
  // nothing was found.
  const PatternPtr match(FcFontMatch(nullptr, asked.get(), &result));
  ASSERT_TRUE(match);
  ASSERT_EQ(FamilyNamesOf(*match).front(), "IPA Pゴシック") << "the Japanese name comes first";
  EXPECT_TRUE(CarriesFamily(*match, "IPAPGothic"));
}

}  // namespace face_names

TEST_F(LatinOnlyFace, TheFallbackIsTheProportionalJapaneseFaceNotTheFixedWidthOne) {
  for (bool bold : {false, true}) {
    const auto fallback = ResolveJapaneseFallback(bold);
    ASSERT_TRUE(fallback);
    // Files are compared rather than names, so it does not matter which of its names the face was
    // found by. Both weights are tried, as each is looked up separately.
    EXPECT_EQ(fallback->path, ResolveFontFile("IPAPGothic", bold)->path) << bold;
    EXPECT_NE(fallback->path, ResolveFontFile("IPAGothic", bold)->path) << bold;
  }
  const auto names = ProportionalJapaneseFamilyNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "IPAPGothic"), names.end());
  EXPECT_TRUE(FixedWidthJapaneseFamily("IPAGothic"));
  EXPECT_FALSE(FixedWidthJapaneseFamily("IPAPGothic"));
  EXPECT_FALSE(FixedWidthJapaneseFamily("DejaVu Sans Mono")) << "fixed-width, but writes no Japanese";
}

// Prompts mix Japanese with a Latin key name; with a Latin-only face they keep
// the default face's Japanese spacing.
TEST_F(LatinOnlyFace, LinesAreAtMostFivePercentWiderThanWithTheDefaultFace) {
  auto small = headless_.platform().text.CreateTextWriter();
  auto latinSmall = headless_.platform().text.CreateTextWriter();
  small->SetWriterFont(FontSpec{"ＭＳ Ｐゴシック", 13, true});
  latinSmall->SetWriterFont(FontSpec{"DejaVu Sans", 13, true});
  // The rows only refer to the writers, which outlive them. Each pairs two writers of equal size,
  // so that the face is the only difference in width.
  const struct {
    TextWriter& game;
    TextWriter& latin;
    const char* text;
  } lines[] = {
      {*large_, *latin_, "サメが泣いています、さめざめと・・・。"},
      {*large_, *latin_, "気を取り直してShiftキーを押してください。"},
      {*large_, *latin_, "準備ができたらShiftキーを押してください。"},
      {*large_, *latin_, "はい・・・Yキー, いいえ・・・Nキー"},
      {*small, *latinSmall, "一つの行為で二つの利益を得ること。"},
  };
  for (const auto& line : lines) {
    const int game = line.game.TextWidth(line.text), latin = line.latin.TextWidth(line.text);
    // Five percent in whole numbers: a line of 200 pixels may grow to 210, since 210 * 100 equals
    // 200 * 105.
    EXPECT_LE(latin * 100, game * 105) << line.text << ": " << latin << " px against " << game;
  }
}

// The fallback draws only what the chosen face lacks.
TEST(TextLine, TheChosenFaceKeepsEveryCharacterItHas) {
  // Declared before the cache that is given it, so it is destroyed after it.
  HeadlessErrors errors;
  FontCache cache(errors);
  const WriterFonts fonts = cache.Open(FontSpec{"DejaVu Sans", 21, true});
  // If both were the same font, the runs expected below could not show which face drew what.
  ASSERT_NE(fonts.face, fonts.fallback);
  const struct {
    const char* text;
    // Neighbouring characters in one font form a single run, so the nine characters of the last
    // case make three runs. The space before a Japanese character stays with the chosen face.
    std::vector<std::pair<TTF_Font*, std::string>> runs;
  } cases[] = {
      {"Stage 2", {{fonts.face, "Stage 2"}}},
      {"Stage 四", {{fonts.face, "Stage "}, {fonts.fallback, "四"}}},
      {"四字Shift熟語", {{fonts.fallback, "四字"}, {fonts.face, "Shift"}, {fonts.fallback, "熟語"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<TTF_Font*, std::string>> runs;
    // The loop names a member of the returned layout directly, which keeps the temporary alive
    // until the loop ends. Fonts are compared by pointer, text by its bytes.
    for (const TextRun& run : LayOutLine(fonts, c.text).runs) runs.emplace_back(run.font, run.utf8);
    EXPECT_EQ(runs, c.runs) << c.text;
  }
}

}  // namespace
}  // namespace nurariko
