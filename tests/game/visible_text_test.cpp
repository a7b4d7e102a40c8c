#include "game/playfield/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace nurariko {
namespace {

// Every character, one byte or three, is 10 pixels wide.
class TenPixelWriter : public TextWriter {
 public:
  void SetWriterFont(const FontSpec& font) override { font_ = font; }
  FontSpec& WriterFont() override { return font_; }
  int TextWidth(std::string_view utf8) override {
    int characters = 0;
    for (char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return 10 * characters;
  }
  int TextHeight(std::string_view) override { return 16; }
  void DrawTextToTexture(int, int, Texture&, std::string_view) override {}

 private:
  FontSpec font_;
};

TEST(VisiblePart, KeepsTheFewestCharactersThatReachThePlacesEdge) {
  const struct {
    const char* text;
    int place;
    const char* left;   // kept when the text's beginning stays put
    const char* right;  // kept when its end stays put
  } cases[] = {
      // Exactly three characters fill the place: a fourth would lie wholly outside.
      {"一二三四五", 30, "一二三", "三四五"},
      {"abcde", 30, "abc", "cde"},
      // The character the edge cuts stays.
      {"一二三四五", 25, "一二三", "三四五"},
      {"一二三四五", 31, "一二三四", "二三四五"},
      {"一二三四五", 1, "一", "五"},
      // A text no wider than its place is whole.
      {"一二三四五", 50, "一二三四五", "一二三四五"},
      {"一二三四五", 640, "一二三四五", "一二三四五"},
      {"", 30, "", ""},
  };
  TenPixelWriter writer;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.place));
    EXPECT_EQ(VisiblePart(writer, c.text, c.place, TextAnchor::Left), c.left);
    EXPECT_EQ(VisiblePart(writer, c.text, c.place, TextAnchor::Right), c.right);
  }
}

}  // namespace
}  // namespace nurariko
