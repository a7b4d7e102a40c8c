// The MP3 and MIDI players. They are independent, each with a mixer channel
// of its own; both decode ahead on a thread (libmpg123 for MP3, a General MIDI
// synthesiser for MIDI), so the sound device's callback only copies.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/music/midi_file.h"
#include "platform/platform.h"
#include "platform/sdl/midi_source.h"
#include "platform/sdl/music_channel.h"
#include "platform/sdl/sdl_audio.h"

namespace nurariko {

class SdlMp3Player final : public Mp3Player {
 public:
  explicit SdlMp3Player(const SdlAudio& audio) : audio_(audio), channel_(audio, SdlAudio::kMp3Channel) {}
  ~SdlMp3Player() override;

  void Mp3Init() override {}
  void Mp3Open(const std::string& path, Mp3Info& info) override;
  void Mp3Play() override;
  void Mp3Stop() override;
  void Mp3Close() override;
  void Mp3Free() override;
  void Mp3Refresh(Mp3Info& info) override;

 private:
  const SdlAudio& audio_;
  MusicChannel channel_;
  int fd_ = -1;  // the open piece
  int sampleRate_ = 0;
  bool counted_ = false;
  std::int64_t headMs_ = 0;  // the length its head gave
};

class SdlMidiPlayer final : public MidiPlayer {
 public:
  // Pieces are synthesised with `soundFont`; without one every piece is
  // refused, so the default MP3 piece plays instead of silence.
  SdlMidiPlayer(const SdlAudio& audio, std::string soundFont);
  ~SdlMidiPlayer() override;

  bool MidiOpen(const std::string& path) override;
  void MidiPlay() override;
  void MidiStop() override;
  void MidiRewind() override;
  bool MidiIsPlaying() override;
  void MidiClose() override;
  bool MidiRefused() override;

 private:
  enum class State { AtStart, Playing, Paused, Ended };
  // The file read and checked on a thread of its own, never the game's.
  struct Check {
    std::atomic<bool> done{false};
    std::optional<MidiPiece> piece;
  };
  bool Sounding() const;
  bool SoundFontUsable();
  // Takes the check's answer when it has come; never waits for it. A piece
  // asked to play during its check starts at the first call after it (the
  // game's monitor asks every 10 ms).
  void TakeCheckedPiece();
  void StartPiece();

  MusicChannel channel_;
  std::string soundFont_;
  std::shared_ptr<MidiSynth> synth_;  // made with the first piece
  std::shared_ptr<const MidiPiece> piece_;
  std::shared_ptr<Check> check_;  // while the piece is being checked
  bool playWanted_ = false;       // MidiPlay came during the check
  bool refused_ = false;          // the check refused the piece MidiOpen took
  State state_ = State::AtStart;
  bool warned_ = false;
  bool fontChecked_ = false, fontLooksRight_ = false;
};

}  // namespace nurariko
