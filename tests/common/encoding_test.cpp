#include "common/encoding.h"

#include <gtest/gtest.h>

namespace nurariko {
namespace {

struct Cp932Case {
  const char* utf8;
  const char* cp932;
};

// Texts the game and its files use, with their code-page-932 bytes.
const Cp932Case kCp932RoundTrips[] = {
    {"", ""},
    {"ＭＳ Ｐゴシック", "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E"},
    {"ぬらりこ", "\x82\xCA\x82\xE7\x82\xE8\x82\xB1"},
    {"～", "\x81\x60"},   // full-width tilde, the code page's own mapping
    {"－", "\x81\x7C"},   // full-width hyphen-minus
    {"①", "\x87\x40"},    // vendor extension row
    {"\\~", "\x5C\x7E"},  // stay ASCII, not yen sign and overline
    {"ｱ", "\xB1"},        // half-width katakana, one byte
    {"a=1\r\n", "a=1\r\n"},
};

TEST(Cp932, RoundTripsKnownTexts) {
  for (const auto& c : kCp932RoundTrips) {
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(Cp932, UnrepresentableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp932("aé😀b"), "a??b");
  // Broken UTF-8 input is replaced too, one mark per bad byte, never a throw.
  EXPECT_EQ(Utf8ToCp932("x\xFF\xC3y"), "x??y");
}

TEST(Cp932, BrokenBytesBecomeReplacementCharacters) {
  // A lead byte with a bad trail byte loses only itself; the trail byte is read again.
  EXPECT_EQ(Cp932ToUtf8("\x82\x20"
                        "a"),
            "\uFFFD a");
  // A lead byte cut off at the end.
  EXPECT_EQ(Cp932ToUtf8("ab\x82"), "ab\uFFFD");
}

TEST(Utf16, RoundTripsIncludingSurrogatePairs) {
  const std::string text = "ぬらりこ 𠮷 abc";
  const std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide, u"ぬらりこ 𠮷 abc");
  EXPECT_EQ(wide.size(), 4u + 1 + 2 + 1 + 3);
  EXPECT_EQ(Utf16ToUtf8(wide), text);
  EXPECT_EQ(Utf8ToUtf16(""), u"");
}

TEST(Utf16, InvalidInputIsReplaced) {
  EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF"
                        "b"),
            u"a\uFFFD\uFFFDb");                                   // overlong
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
  EXPECT_EQ(Utf8ToUtf16("\xE3\x81"), u"\uFFFD\uFFFD");            // cut short
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\uFFFDx");
}

TEST(Utf8, Validity) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("ぬらりこ 𠮷"));
  EXPECT_FALSE(IsValidUtf8("\x82\xCA"));          // Shift-JIS
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xE3\x81"));
}

TEST(DecodeTextFile, Utf8StaysAndShiftJisIsConverted) {
  EXPECT_EQ(DecodeTextFile(""), "");
  EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFぬらりこ"), "ぬらりこ");
  EXPECT_EQ(DecodeTextFile("ぬらりこ\r\n"), "ぬらりこ\r\n");
  EXPECT_EQ(DecodeTextFile("\x82\xCA\x82\xE7\x82\xE8\x82\xB1\r\n"), "ぬらりこ\r\n");
}

}  // namespace
}  // namespace nurariko
