#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_platform.h"
#include "platform/text/font_resolver.h"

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

  HeadlessPlatform headless_;
  std::unique_ptr<TextWriter> large_;
};

TEST_F(Text, TheGameFaceIsTheProportionalJapaneseGothic) {
  for (const char* face : {"ＭＳ Ｐゴシック", "MS PGothic"})
    EXPECT_EQ(ResolvedFamilyName(face, true), "IPAPGothic") << face;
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
  EXPECT_LE(large_->TextWidth("ぬらりこ"), 4 * 21 + 4);
}

TEST_F(Text, TheFontCanBeChangedInPlace) {
  const int height21 = large_->TextHeight("四"), width21 = large_->TextWidth("四四");
  large_->WriterFont().pixelHeight = 13;
  EXPECT_LT(large_->TextHeight("四"), height21);
  EXPECT_LT(large_->TextWidth("四四"), width21);
  EXPECT_GE(large_->TextHeight("四"), 13);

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
  large_->DrawTextToTexture(8, -4, t, "ぬらりこ");
  large_->DrawTextToTexture(-30, 10, t, "ぬらりこ");
  EXPECT_EQ(t.Pixel(0, 0), 0xFF123456u) << "outside both boxes";
  int replaced = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x)
      if (y < 16 && t.Pixel(x, y) != 0xFF123456u) ++replaced;
  EXPECT_GT(replaced, 8 * 10) << "the box replaces the old pixels, covered or not";

  const auto version = t.Version();
  large_->DrawTextToTexture(0, 0, t, "");
  EXPECT_EQ(t.Version(), version) << "an empty text draws nothing";
  EXPECT_EQ(large_->TextWidth(""), 0);
}

TEST_F(Text, InstalledFamiliesIncludeLocalizedNames) {
  const auto families = headless_.platform().text.InstalledFamilies();
  for (const char* name : {"IPAPGothic", "IPA Pゴシック"})
    EXPECT_NE(std::find(families.begin(), families.end(), name), families.end()) << name;
  EXPECT_EQ(std::count(families.begin(), families.end(), "IPAPGothic"), 1);
}

}  // namespace
}  // namespace nurariko
