// Checks of the data folder the build step wrote, as the game will read it.
#include "data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bmp_reader.h"
#include "common/questions_template.h"
#include "game/archive/qda.h"
#include "tests/common/temp_folder.h"

namespace assetgen {
namespace {

const std::string kData = std::string(NURARIKO_DATA_DIR) + "/";

std::vector<std::byte> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto* b = reinterpret_cast<const std::byte*>(text.data());
  return {b, b + text.size()};
}

BmpImage Entry(const std::string& name) {
  static const std::vector<std::byte> archive = ReadBytes(kData + "data.qda");
  return DecodeBmp(nurariko::ReadQdaEntry(archive, name));
}

// Every picture the game asks the archive for, with the size the layout needs.
TEST(DataFolder, ArchiveHoldsEveryPictureAtASizeThatFitsTheLayout) {
  struct Case {
    std::string name;
    int minW, maxW, minH, maxH;
  };
  std::vector<Case> cases = {
      {"Haikei.bmp", 640, 640, 480, 480},
      {"tama.bmp", 6, 14, 6, 14},
      {"target.bmp", 24, 40, 24, 40},
      {"maru.bmp", 30, 35, 30, 35},
      {"batu.bmp", 30, 35, 30, 35},
      {"seikai.bmp", 240, 360, 60, 120},
      {"renzokuseikai.bmp", 240, 360, 60, 120},
      {"fuseikai.bmp", 240, 360, 60, 120},
      {"gage.bmp", 90, 130, 14, 26},
      {"bakuhatu.bmp", 30, 50, 30, 50},
      {"GOBakuhatu.bmp", 80, 120, 80, 120},
      {"SosaHoho.bmp", 160, 160, 120, 170},
      {"SosaHohoPad.bmp", 160, 160, 120, 170},
      {"Title.bmp", 300, 440, 100, 150},
      {"rogo.bmp", 200, 320, 30, 50},
      {"GameOver.bmp", 400, 560, 80, 120},
      {"GameClear.bmp", 400, 560, 80, 120},
      {"StageClear.bmp", 400, 560, 80, 120},
  };
  for (int i = 0; i < 4; ++i) cases.push_back({"ball" + std::to_string(i) + ".bmp", 28, 34, 28, 34});
  for (int i = 0; i < 16; ++i) cases.push_back({"same" + std::to_string(i) + ".bmp", 50, 90, 50, 90});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BmpImage image = Entry(c.name);
    EXPECT_GE(image.width, c.minW);
    EXPECT_LE(image.width, c.maxW);
    EXPECT_GE(image.height, c.minH);
    EXPECT_LE(image.height, c.maxH);
  }
}

// Where the game puts the logo (right edge 10 from the screen's, top at 400)
// and the result banners (centred on the 640 x 480 screen), their drawn
// pixels stay left of the panel at x 480: the logo leaves the instructions'
// rows readable, the banners the lower meaning lines at the right edge.
TEST(DataFolder, LogoAndResultBannersLeaveThePanelFree) {
  struct Case {
    std::string name;
    bool centred;
  };
  for (const Case& c : {Case{"rogo.bmp", false}, Case{"GameOver.bmp", true}, Case{"GameClear.bmp", true},
                        Case{"StageClear.bmp", true}}) {
    SCOPED_TRACE(c.name);
    const BmpImage image = Entry(c.name);
    const int left = c.centred ? (640 - image.width) / 2 : 640 - image.width - 10;
    int inkLeft = image.width, inkRight = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.At(x, y) != Rgb8Pixel{0, 0, 0})
          inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    ASSERT_GE(inkRight, inkLeft) << "nothing drawn";
    EXPECT_LT(left + inkRight, 475);
    EXPECT_GE(left + inkLeft, 5) << "off the arena's left edge";
  }
}

// Characters are drawn at +3,+3 in 21-pixel type, black on balls 0 and 1 and
// white on 2 and 3: where the character sits the first two must be light and
// the last two dark.
TEST(DataFolder, BallsAreBlueKeyedAndDarkOrLightUnderTheirCharacter) {
  const Rgb8Pixel blue{0, 0, 255};
  std::vector<double> lightness;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const BmpImage ball = Entry("ball" + std::to_string(i) + ".bmp");
    EXPECT_EQ(ball.At(0, 0), blue);
    EXPECT_EQ(ball.At(ball.width - 1, ball.height - 1), blue);
    double sum = 0;
    int count = 0;
    for (int y = 6; y < 24; ++y)
      for (int x = 6; x < 24; ++x) {
        const Rgb8Pixel p = ball.At(x, y);
        EXPECT_NE(p, blue);
        sum += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
        ++count;
      }
    lightness.push_back(sum / count);
  }
  EXPECT_GT(std::min(lightness[0], lightness[1]), 150);
  EXPECT_LT(std::max(lightness[2], lightness[3]), 100);
  EXPECT_GT(std::fabs(lightness[0] - lightness[1]) + std::fabs(lightness[2] - lightness[3]), 10)
      << "look alike";
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int> samples;
};

Wav ReadWav(const std::vector<std::byte>& b) {
  auto tag = [&](std::size_t at) { return std::string(reinterpret_cast<const char*>(b.data()) + at, 4); };
  if (b.size() < 44 || tag(0) != "RIFF" || tag(8) != "WAVE" || tag(12) != "fmt ")
    throw std::runtime_error("not a WAVE file");
  Wav wav;
  if ((ReadU32(b, 20) & 0xFFFF) != 1) throw std::runtime_error("not PCM");
  wav.channels = int(ReadU32(b, 22) & 0xFFFF);
  wav.rate = int(ReadU32(b, 24));
  wav.bits = int(ReadU32(b, 34) & 0xFFFF);
  if (tag(36) != "data" || 44 + ReadU32(b, 40) != b.size() || ReadU32(b, 4) + 8 != b.size())
    throw std::runtime_error("bad chunk sizes");
  for (std::size_t at = 44; at + 1 < b.size(); at += 2)
    wav.samples.push_back(std::int16_t(std::to_integer<int>(b[at]) | std::to_integer<int>(b[at + 1]) << 8));
  return wav;
}

// Centred on zero (an offset adds up across the mix), loud enough to hear,
// and the shot, fired three times a second, well under the music's -16 dBFS.
TEST(DataFolder, SoundEffectsAreAudibleUnclippedCentredPcm) {
  for (const char* name :
       {"shoot.wav", "hit.wav", "seikai.wav", "renzokuseikai.wav", "fuseikai.wav", "gameclear.wav",
        "gameover.wav", "same_hit.wav", "same_shometu.wav", "stageclear.wav"}) {
    SCOPED_TRACE(name);
    const Wav wav = ReadWav(ReadBytes(kData + name));
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    const double seconds = double(wav.samples.size()) / wav.rate;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 4.0);
    int peak = 0;
    double sum = 0, squares = 0;
    for (int s : wav.samples) {
      peak = std::max(peak, std::abs(s));
      sum += s;
      squares += double(s) * s;
    }
    EXPECT_GT(peak, 4000);
    EXPECT_LT(peak, 28000);
    EXPECT_LT(std::abs(sum / double(wav.samples.size())), 0.001 * 32768) << "off centre";
    const double rmsDb = 10 * std::log10(squares / double(wav.samples.size()) / (32768.0 * 32768.0));
    EXPECT_LT(rmsDb, std::string(name) == "shoot.wav" ? -18 : -12);
    EXPECT_LT(std::abs(wav.samples.back()), 200) << "ends in a click";
  }
}

// Walks the MPEG audio frames: all must be layer III at 128 kbit/s, 44.1 kHz.
double Mp3Seconds(const std::vector<std::byte>& b) {
  std::size_t at = 0, frames = 0;
  while (at + 4 <= b.size()) {
    const unsigned h = ReadU32(b, at);  // bytes in file order, little-endian
    const unsigned b0 = h & 0xFF, b1 = (h >> 8) & 0xFF, b2 = (h >> 16) & 0xFF;
    if (b0 != 0xFF || (b1 & 0xFE) != 0xFA)
      throw std::runtime_error("no MPEG-1 layer III frame at " + std::to_string(at));
    if ((b2 >> 4) != 9 || ((b2 >> 2) & 3) != 0) throw std::runtime_error("not 128 kbit/s at 44.1 kHz");
    at += 144 * 128000 / 44100 + ((b2 >> 1) & 1);
    ++frames;
  }
  if (at != b.size()) throw std::runtime_error("trailing bytes after the last frame");
  return frames * 1152.0 / 44100;
}

// The game starts a repeating piece again one second after its whole
// seconds: the default piece's frames end just short of a whole second, so
// the repeat follows at once instead of after most of a second of silence.
TEST(DataFolder, MusicIsPlainConstantBitrateMp3OfTheRightLength) {
  const double tune = Mp3Seconds(ReadBytes(kData + "tamsu01.mp3"));
  EXPECT_GE(tune, 60);
  EXPECT_LT(std::floor(tune) + 1 - tune, 0.02) << tune << " s";
  const double fanfare = Mp3Seconds(ReadBytes(kData + "parade.mp3"));
  EXPECT_GE(fanfare, 15);
  EXPECT_LE(fanfare, 40);
}

TEST(DataFolder, SettingsPictureQuestionsFileAndIcons) {
  const BmpImage credit = DecodeBmp(ReadBytes(kData + "credit.bmp"));
  EXPECT_EQ(credit.width, 300);
  EXPECT_EQ(credit.height, 42);
  // The player may have edited the build's own copy: it only has to be there.
  EXPECT_NO_THROW(ReadBytes(kData + "追加問題.txt"));
  for (int size : {48, 64, 128, 256})
    for (const std::string prefix : {"nurariko-", "nurariko-settei-", "nurariko-study-"}) {
      const std::vector<std::byte> png = ReadBytes(kData + "icons/" + prefix + std::to_string(size) + ".png");
      ASSERT_GT(png.size(), 24u);
      EXPECT_EQ(std::to_integer<int>(png[1]), 'P');
      // IHDR width and height, big-endian.
      EXPECT_EQ(std::to_integer<int>(png[18]) << 8 | std::to_integer<int>(png[19]), size);
      EXPECT_EQ(std::to_integer<int>(png[22]) << 8 | std::to_integer<int>(png[23]), size);
    }
  // The scalable icons: SVG documents of unitless size that draw, not one
  // picture embedded in them (which would not scale).
  for (const std::string command : {"nurariko", "nurariko-settei", "nurariko-study"}) {
    const std::vector<std::byte> bytes = ReadBytes(kData + "icons/" + command + ".svg");
    const std::string svg(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(svg.starts_with("<?xml")) << command;
    EXPECT_NE(svg.find("width=\"64\" height=\"64\" viewBox=\"0 0 64 64\""), std::string::npos) << command;
    EXPECT_NE(svg.find("<path"), std::string::npos) << command;
    EXPECT_EQ(svg.find("<image"), std::string::npos) << command;
  }
}

// The build starts the questions file and never replaces it: a player who
// plays from the build folder keeps their idioms through every rebuild.
TEST(DataFolder, QuestionsFileIsWrittenOnlyWhenMissing) {
  const nurariko::testing::TempFolder dir("questions");
  const std::string folder = dir.Dir();
  WriteQuestionsFileIfMissing(folder);
  const auto text = [&] {
    const std::vector<std::byte> bytes = ReadBytes(folder + "追加問題.txt");
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  EXPECT_EQ(text(), nurariko::kQuestionsFileTemplate);
  std::ofstream(folder + "追加問題.txt", std::ios::binary) << "mine";
  WriteQuestionsFileIfMissing(folder);
  EXPECT_EQ(text(), "mine");
}

// The same sources must give the same bytes: a second run matches the build's.
TEST(DataFolder, RegeneratingGivesIdenticalFiles) {
  const nurariko::testing::TempFolder folder("assets-again");
  const std::filesystem::path& again = folder.Path();
  WriteDataFolder(again.string());
  std::size_t compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(again)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), again).string();
    // The build's questions file is the player's to edit.
    if (relative != "追加問題.txt") {
      EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(kData + relative)) << relative;
    }
    ++compared;
  }
  EXPECT_EQ(compared, 30u);
}

}  // namespace
}  // namespace assetgen
