// The music players on SDL's dummy sound driver, which asks for sound in real
// time: decoding ahead of the mixer, a decoder that stalls, the MIDI piece's
// end and restart, and what happens without a sound font.
#include "platform/sdl/sdl_music.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "common/files.h"
#include "mp3_encoder.h"
#include "mp3_fixture.h"
#include "platform/music/midi_file.h"
#include "platform/music/mp3_duration.h"
#include "platform/sdl/midi_source.h"
#include "platform/sdl/music_channel.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_mp3_stream.h"
#include "tests/common/midi_fixture.h"
#include "tests/common/temp_folder.h"

namespace nurariko {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Waits up to `limit` for `done`.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = 5000ms) {
  const auto until = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Listens to the whole mix, after every channel and before the limiter:
// how many of the device's requests held sound.
class MixListener {
 public:
  MixListener() { Mix_RegisterEffect(MIX_CHANNEL_POST, &MixListener::Hear, nullptr, this); }
  ~MixListener() { Mix_UnregisterEffect(MIX_CHANNEL_POST, &MixListener::Hear); }
  int Loud() const { return loud_.load(); }

 private:
  static void Hear(int, void* sound, int bytes, void* self) {
    const auto* s = static_cast<const float*>(sound);
    const bool loud =
        std::any_of(s, s + bytes / int(sizeof(float)), [](float v) { return std::fabs(v) > 0.01f; });
    if (loud) ++static_cast<MixListener*>(self)->loud_;
  }
  std::atomic<int> loud_{0};
};

class SdlMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!audio_.Open()) GTEST_SKIP() << "no sound device";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    format_ = MixerFormat{frequency, format, channels};
  }
  SdlAudio audio_;
  MixerFormat format_;
};

// A decoder whose first read waits half a second, as a network home or a disk
// waking up does, then gives a steady tone.
class StallingSource : public SoundSource {
 public:
  int Rate() const override { return 44100; }
  int Decode(float* out, int frames) override {
    if (!stalled_.exchange(true)) {
      stalling_ = true;
      std::this_thread::sleep_for(500ms);
      stalling_ = false;
    }
    std::fill(out, out + 2 * frames, 0.25f);
    return frames;
  }
  static inline std::atomic<bool> stalling_{false};

 private:
  std::atomic<bool> stalled_{false};
};

TEST_F(SdlMusicTest, AStalledDecoderDoesNotSilenceTheEffects) {
  // An effect that sounds on and on: a second of a steady level, looped.
  std::vector<float> level(std::size_t(format_.frequency * format_.channels), 0.5f);
  Mix_Chunk* effect =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(level.data()), Uint32(level.size() * sizeof(float)));
  ASSERT_TRUE(effect);
  MixListener listener;
  ASSERT_EQ(Mix_PlayChannel(0, effect, -1), 0);

  MusicChannel music(audio_, SdlAudio::kMp3Channel);
  music.Play(MusicStream::Start(std::make_unique<StallingSource>(), format_));
  ASSERT_TRUE(WaitFor([] { return StallingSource::stalling_.load(); }));
  const int before = listener.Loud();
  ASSERT_TRUE(WaitFor([] { return !StallingSource::stalling_.load(); }));
  // The device asks every 23 ms: a callback that waited for the decoder
  // would have been heard once or not at all in the half second.
  EXPECT_GE(listener.Loud() - before, 5) << "the effect went on while the decoder waited";
  music.Stop();
  Mix_HaltChannel(0);
  Mix_FreeChunk(effect);
}

// Everything a stream gives until it has finished, read as fast as it comes.
std::vector<float> ReadToTheEnd(MusicStream& stream, const MixerFormat& format) {
  std::vector<float> all, block(std::size_t(1024 * format.channels));
  const auto until = Clock::now() + 20s;
  while (!stream.Finished() && Clock::now() < until) {
    stream.Read(reinterpret_cast<std::uint8_t*>(block.data()), int(block.size() * sizeof(float)));
    all.insert(all.end(), block.begin(), block.end());
    std::this_thread::sleep_for(1ms);
  }
  return all;
}

TEST_F(SdlMusicTest, TheDecoderFindsAVariableBitRatesTrueLength) {
  using testing::kMpeg1Layer3At32;
  using testing::kMpeg1Layer3At320;
  const testing::TempFolder dir;
  for (const bool loudIntro : {true, false}) {
    const std::string path = dir / "vbr.mp3";
    testing::WriteBytes(path, loudIntro ? testing::VbrMp3Bytes(10, kMpeg1Layer3At320, 90, kMpeg1Layer3At32)
                                        : testing::VbrMp3Bytes(10, kMpeg1Layer3At32, 90, kMpeg1Layer3At320));
    const double trueMs = 100 * testing::kMp3FrameMs;
    const int fd = OpenRegularFile(path);
    const Mp3Head head = ReadMp3Head(fd);
    EXPECT_GT(std::abs(head.durationMs - trueMs), 1000) << "the head's guess is far off";
    auto stream = MusicStream::Start(std::make_unique<Mp3Source>(fd, head.sampleRate, head.counted), format_);
    ASSERT_TRUE(stream);
    // Known long before the decoder gets there: the frames are counted once
    // the ring is full, though nothing has been heard yet.
    ASSERT_TRUE(WaitFor([&] { return stream->SurveyedMs() > 0; }));
    EXPECT_LT(stream->DecodedMs(), trueMs - 500);
    EXPECT_NEAR(double(stream->SurveyedMs()), trueMs, 200) << "loud intro " << loudIntro;
    ReadToTheEnd(*stream, format_);
    ASSERT_TRUE(stream->Finished());
    EXPECT_TRUE(stream->SourceEnded());
    EXPECT_NEAR(double(stream->DecodedMs()), trueMs, 200) << "loud intro " << loudIntro;
    stream.reset();  // its decoder reads the file until it is gone
    ::close(fd);
  }
}

// A 9.99 s constant-bit-rate piece with the encoder's length header: the
// header's 10 seconds stand while it plays, though the decoder, trimming the
// encoder's delay and padding, ends below them.
TEST_F(SdlMusicTest, AnEncodersLengthHeaderStandsWhenTheDecoderEnds) {
  assetgen::Stereo sound;
  const std::size_t frames = std::size_t(sound.rate) * 999 / 100;
  for (std::size_t i = 0; i < frames; ++i) {
    const float v = 0.3f * float(std::sin(2 * 3.14159265 * 440 * double(i) / sound.rate));
    sound.left.push_back(v);
    sound.right.push_back(v);
  }
  const testing::TempFolder dir;
  const std::string path = dir / "cbr.mp3";
  testing::WriteBytes(path, assetgen::EncodeMp3(sound, true));
  const int fd = OpenRegularFile(path);
  const Mp3Head head = ReadMp3Head(fd);
  ASSERT_TRUE(head.counted);
  ASSERT_EQ(WholeSeconds(head.durationMs), 10);
  auto stream = MusicStream::Start(std::make_unique<Mp3Source>(fd, head.sampleRate, head.counted), format_);
  ASSERT_TRUE(stream);
  ReadToTheEnd(*stream, format_);
  ASSERT_TRUE(stream->SourceEnded());
  EXPECT_LT(stream->DecodedMs(), 10000) << "the decoder trims the delay and padding";
  EXPECT_EQ(WholeSeconds(RefreshedLengthMs(head.durationMs, head.counted, stream->SurveyedMs(),
                                           stream->DecodedMs(), stream->SourceEnded())),
            10);
  stream.reset();  // its decoder reads the file until it is gone
  ::close(fd);
}

TEST_F(SdlMusicTest, AnMp3PieceIsDecodedAheadAndStartsAgainTheSame) {
  const std::string path = std::string(NURARIKO_DATA_DIR) + "/tamsu01.mp3";
  const int fd = OpenRegularFile(path);
  if (fd < 0) GTEST_SKIP() << path << " not built";
  const Mp3Head head = ReadMp3Head(fd);
  const auto firstSecond = [&] {
    const auto stream =
        MusicStream::Start(std::make_unique<Mp3Source>(fd, head.sampleRate, head.counted), format_);
    EXPECT_TRUE(WaitFor([&] { return stream->DecodedMs() >= 1200; })) << "decoded ahead, unasked";
    std::vector<float> sound(std::size_t(format_.frequency * format_.channels));
    stream->Read(reinterpret_cast<std::uint8_t*>(sound.data()), int(sound.size() * sizeof(float)));
    return sound;
  };
  const auto first = firstSecond();
  EXPECT_TRUE(std::any_of(first.begin() + first.size() / 2, first.end(), [](float s) { return s != 0.0f; }));
  EXPECT_EQ(firstSecond(), first);
  ::close(fd);
}

TEST_F(SdlMusicTest, AnMp3PieceThatTurnsToJunkEndsInSilence) {
  auto bytes = testing::Mp3Bytes(testing::kMpeg1Layer3, 20);
  bytes.resize(bytes.size() + 100000, std::byte{0x5A});
  const testing::TempFolder dir;
  const std::string path = dir / "junk.mp3";
  testing::WriteBytes(path, bytes);
  const int fd = OpenRegularFile(path);
  auto stream = MusicStream::Start(std::make_unique<Mp3Source>(fd, 44100, false), format_);
  ASSERT_TRUE(stream);
  const auto sound = ReadToTheEnd(*stream, format_);
  EXPECT_TRUE(stream->Finished());
  EXPECT_TRUE(std::all_of(sound.begin(), sound.end(), [](float s) { return s == 0.0f; }));
  stream.reset();  // its decoder reads the file until it is gone
  ::close(fd);
}

class SdlMidiTest : public SdlMusicTest {
 protected:
  void SetUp() override {
    SdlMusicTest::SetUp();
    if (IsSkipped()) return;
    if (audio_.SoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  }
};

TEST_F(SdlMidiTest, APieceEndsWhenItsLastNoteHasDiedAway) {
  // A note of two seconds, then three seconds before the track ends.
  const auto piece = std::make_shared<const MidiPiece>(MidiPiece{testing::OneNoteMidi(2000, 3000), 2000});
  const auto synth = std::make_shared<MidiSynth>(audio_.SoundFont(), 44100);
  MidiSource source(synth, piece);
  std::vector<float> sound, block(2048);
  for (int n; sound.size() < 2 * 44100 * 10 && (n = source.Decode(block.data(), 1024)) > 0;)
    sound.insert(sound.end(), block.begin(), block.begin() + 2 * n);
  const double endMs = double(sound.size() / 2) * 1000 / 44100;
  const auto peak = [&](double fromMs, double toMs) {
    float p = 0;
    for (std::size_t i = std::size_t(fromMs * 44.1) * 2; i < std::size_t(toMs * 44.1) * 2; ++i)
      p = std::max(p, std::fabs(sound[i]));
    return p;
  };
  EXPECT_GE(endMs, 2000) << "the note is heard in full";
  EXPECT_GT(peak(1000, 1900), 0.01f) << "and it is heard";
  EXPECT_LT(endMs, 4000) << "not at the end of the track, three seconds on";
  EXPECT_LT(peak(endMs - 10, endMs), 0.003f) << "its release died away (-50 dBFS), not cut";
  EXPECT_GT(peak(endMs - 100, endMs), 0.0003f) << "no silence of 100 ms before the end (-70 dBFS)";
}

TEST_F(SdlMidiTest, SwitchedOnAgainAPieceStartsWithItsFirstNote) {
  // A note at once, three seconds of silence, another note: the silence is
  // long enough that a piece resumed instead of rewound stays quiet for
  // seconds, however late a loaded machine runs the audio.
  using testing::MidiVlq;
  const std::string events = MidiVlq(0) + std::string("\x90\x3C\x64", 3) + MidiVlq(384) +
                             std::string("\x80\x3C\x00", 3) + MidiVlq(2880) + std::string("\x90\x40\x64", 3) +
                             MidiVlq(384) + std::string("\x80\x40\x00", 3);
  const testing::TempFolder dir;
  const std::string path = dir.Write("gap.mid", testing::MidiHeader(0, 1) + testing::MidiTrack(events));
  MixListener listener;
  SdlMidiPlayer midi(audio_, audio_.SoundFont());
  ASSERT_TRUE(midi.MidiOpen(path));
  midi.MidiPlay();
  // Asked as the game's monitor asks: the piece starts once its check is done.
  ASSERT_TRUE(WaitFor([&] { return midi.MidiIsPlaying() && listener.Loud() > 0; }))
      << "the first note is heard";
  std::this_thread::sleep_for(900ms);  // well into the silence
  midi.MidiStop();                     // Z
  EXPECT_FALSE(midi.MidiIsPlaying());
  midi.MidiRewind();  // Z again
  midi.MidiPlay();
  EXPECT_TRUE(midi.MidiIsPlaying());
  const int before = listener.Loud();
  EXPECT_TRUE(WaitFor([&] { return listener.Loud() > before; }, 1500ms))
      << "the first note again, not the rest of the silence";
  midi.MidiClose();
  EXPECT_FALSE(midi.MidiIsPlaying());
}

TEST_F(SdlMidiTest, ZDuringANoteSilencesItAtOnceAndZAgainGoesOn) {
  const testing::TempFolder dir;
  const std::string path = dir.Write("long.mid", testing::OneNoteMidi(4000));
  MixListener listener;
  SdlMidiPlayer midi(audio_, audio_.SoundFont());
  ASSERT_TRUE(midi.MidiOpen(path));
  midi.MidiPlay();
  // Asked as the game's monitor asks: the piece starts once its check is done.
  ASSERT_TRUE(WaitFor([&] { return midi.MidiIsPlaying() && listener.Loud() > 3; })) << "the note is heard";
  midi.MidiStop();  // Z
  EXPECT_FALSE(midi.MidiIsPlaying());
  std::this_thread::sleep_for(100ms);  // what the device had already taken
  const int stopped = listener.Loud();
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(listener.Loud(), stopped) << "nothing more is heard after a stop";
  midi.MidiPlay();  // Z again
  EXPECT_TRUE(WaitFor([&] { return listener.Loud() > stopped; })) << "the note goes on";
  midi.MidiClose();
}

TEST_F(SdlMusicTest, WithoutASoundFontAMidiPieceIsRefusedWithAMessage) {
  const testing::TempFolder dir;
  const std::string piece = dir.Write("piece.mid", testing::OneNoteMidi(500));
  {
    ::testing::internal::CaptureStderr();
    SdlMidiPlayer midi(audio_, "");
    EXPECT_FALSE(midi.MidiOpen(piece));
    EXPECT_FALSE(midi.MidiOpen(piece));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("sound font"), std::string::npos) << said;
    EXPECT_EQ(said.find("sound font"), said.rfind("sound font")) << "said once: " << said;
  }
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SdlMidiPlayer(audio_, dir.Write("text.sf2", std::string(4096, 'x'))).MidiOpen(piece))
      << "no SoundFont file at all";
  // A font that looks right but cannot be loaded is found out while the first
  // piece starts: that piece ends at once, is not started again, and the next is refused.
  SdlMidiPlayer midi(audio_,
                     dir.Write("broken.sf2", std::string("RIFF\x10\0\0\0sfbk", 12) + std::string(4096, 'x')));
  ASSERT_TRUE(midi.MidiOpen(piece));
  midi.MidiPlay();
  EXPECT_TRUE(WaitFor([&] { return !midi.MidiIsPlaying(); }));
  midi.MidiStop();
  midi.MidiRewind();
  midi.MidiPlay();
  EXPECT_FALSE(midi.MidiIsPlaying());
  EXPECT_FALSE(midi.MidiOpen(piece));
  ::testing::internal::GetCapturedStderr();
}

TEST_F(SdlMusicTest, ABogusMidiFileIsRefused) {
  const testing::TempFolder dir;
  const std::string bogus =
      dir.Write("bogus.mid", "MThd" + testing::MidiBigEndian(0x7FFFFFFF, 4) + testing::MidiBigEndian(9, 2) +
                                 std::string(2000, '\x5A'));
  SdlMidiPlayer midi(audio_, audio_.SoundFont());
  // Checked beside the caller: taken at once, refused when the check is done.
  ASSERT_TRUE(midi.MidiOpen(bogus));
  midi.MidiPlay();
  EXPECT_TRUE(WaitFor([&] { return midi.MidiRefused(); }));
  EXPECT_FALSE(midi.MidiIsPlaying());
  midi.MidiPlay();
  EXPECT_FALSE(midi.MidiIsPlaying());
  // What no check could take is refused at once: no file, no regular file, too big.
  EXPECT_FALSE(midi.MidiOpen(dir / "missing.mid"));
  EXPECT_FALSE(midi.MidiOpen(dir.Dir()));
  EXPECT_FALSE(midi.MidiOpen(dir.Write("huge.mid", std::string(kMidiFileCap + 1, 'M'))));
  // Closed during its check, a piece is forgotten: nothing of it plays later.
  ASSERT_TRUE(midi.MidiOpen(dir.Write("fine.mid", testing::OneNoteMidi(500))));
  midi.MidiPlay();
  midi.MidiClose();
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(midi.MidiIsPlaying());
  EXPECT_FALSE(midi.MidiRefused());
}

}  // namespace
}  // namespace nurariko
