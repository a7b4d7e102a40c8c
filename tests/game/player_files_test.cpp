// Files that are not what the game expects: a FIFO, a link to an endless
// device, a huge sparse file. Start-up never waits on them and its memory
// does not follow what they would give.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/encoding.h"
#include "game/archive/qda.h"
#include "game/core/catalogue.h"
#include "game/playfield/draw_helpers.h"
#include "game/rules/rules.h"
#include "tests/game/game_fixture.h"
#include "tests/game/round_helpers.h"

namespace nurariko {
namespace {

namespace fs = std::filesystem;
using testing::StartedGame;

enum class Kind { Fifo, DevZero, Sparse };

const char* Name(Kind k) {
  return k == Kind::Fifo ? "FIFO" : k == Kind::DevZero ? "/dev/zero link" : "1 GB sparse";
}

void Make(const fs::path& path, Kind kind) {
  switch (kind) {
    case Kind::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::DevZero:
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::Sparse:
      testing::WriteFile(path, "");
      fs::resize_file(path, std::uintmax_t(1) << 30);
      break;
  }
}

// Reading any of these whole would take a gigabyte or never end.
long PeakMemoryMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}
constexpr long kMemoryBoundMiB = 768;

constexpr Kind kKinds[] = {Kind::Fifo, Kind::DevZero, Kind::Sparse};

TEST(PlayerFiles, EachReaderTakesAnOddFileAsMissingWithoutWaiting) {
  const struct {
    const char* file;
    std::function<void(StartedGame&, Kind)> check;
  } readers[] = {
      {"record1.dat",
       [](StartedGame& game, Kind kind) {
         // The sparse file's first 564 bytes are a record of zeros; the others cannot be read.
         EXPECT_EQ(game.s().score.HighScore, kind == Kind::Sparse ? 0 : 20000);
         EXPECT_EQ(game.s().RecordUnreadable, kind != Kind::Sparse);
       }},
      {"追加問題.txt", [](StartedGame& game, Kind) { EXPECT_EQ(game.s().catalogue.AddedCount(), 0); }},
      {"Settei.ini",
       [](StartedGame& game, Kind) {
         EXPECT_EQ(game.s().display.LargeTextWriter->WriterFont().face, "ＭＳ Ｐゴシック");
         game.Ticks(30);  // past the music set-up
         EXPECT_EQ(game.s().music.CurrentTrack, game.s().display.DataDir + "tamsu01.mp3");
       }},
  };
  for (const auto& reader : readers)
    for (const Kind kind : kKinds) {
      SCOPED_TRACE(std::string(reader.file) + " as " + Name(kind));
      StartedGame game([&](const fs::path& dir) { Make(dir / reader.file, kind); });
      reader.check(game, kind);
      EXPECT_LT(PeakMemoryMiB(), kMemoryBoundMiB);
    }
}

TEST(PlayerFiles, ArchiveThatIsNoRegularFileFailsAtOnce) {
  const auto dir = testing::MakeTempDir("archive");
  for (const Kind kind : {Kind::Fifo, Kind::DevZero}) {
    const fs::path path = dir / (std::string("data.qda.") + (kind == Kind::Fifo ? "fifo" : "zero"));
    Make(path, kind);
    EXPECT_THROW(LoadQdaEntry(path.string(), "Haikei.bmp"), std::runtime_error) << Name(kind);
  }
  fs::remove_all(dir);
}

// A meaning of any length: only the part the screen shows becomes a texture,
// and that part looks as it would uncut.
TEST(PlayerFiles, LongMeaningKeepsItsTexturesWithinTheScreen) {
  std::u16string meaning;
  for (int i = 0; meaning.size() < 100000; ++i) meaning += u"意味の" + Utf8ToUtf16(std::to_string(i)) + u"、";
  StartedGame game;
  testing::StartPlaying(game);
  auto& s = game.s();
  const std::int32_t added = AppendAddedIdiom(s, u"長長長長", meaning, std::u16string(100000, u'よ'));
  s.question.RoundIdioms[0] = {u"長長長長", added};
  ShowMeanings(game.g());

  auto& d = s.display;
  const Texture& last = *d.MeaningText[2];
  EXPECT_GE(last.Width(), d.ScreenWidth);
  EXPECT_LE(last.Width(), d.ScreenWidth + 3 + 2 * d.SmallTextWriter->WriterFont().pixelHeight);
  EXPECT_EQ(d.MeaningPlate[2]->Width(), last.Width());
  EXPECT_LT(PeakMemoryMiB(), kMemoryBoundMiB);

  // The screen shows the line's end: the same pixels as the end of a texture
  // drawn from a piece of the text long enough to fill the screen.
  const std::string tail = Utf16ToUtf8(meaning.substr(meaning.size() - 120));
  const auto whole = CreateTextTexture(*d.SmallTextWriter, tail);
  ASSERT_GT(whole->Width(), d.ScreenWidth);
  const int shown = d.ScreenWidth - 6;  // the text's 3 spare pixels and its 3-pixel margin
  for (int x = 0; x < shown; x += 7)
    for (int y = 0; y < last.Height(); ++y)
      ASSERT_EQ(last.Pixel(last.Width() - 3 - shown + x, y), whole->Pixel(whole->Width() - shown + x, y))
          << x << "," << y;

  // A reading starts at the panel's left edge: its start is kept, the rest cut.
  SetTextTexture(game.g(), *d.ReadingText[0], Utf16ToUtf8(s.catalogue.Yomi(added)), *d.SmallTextWriter);
  EXPECT_LE(d.ReadingText[0]->Width(),
            d.ScreenWidth - d.ScreenHeight + 3 + 2 * d.SmallTextWriter->WriterFont().pixelHeight);
}

}  // namespace
}  // namespace nurariko
