// Music players that play nothing but keep the state a real player would
// have on the virtual clock, and log every call as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

namespace nurariko {

using MusicCallLog = std::vector<std::string>;

class HeadlessMp3Player : public Mp3Player {
 public:
  HeadlessMp3Player(const VirtualClock& clock, MusicCallLog& log) : clock_(clock), log_(log) {}

  void Mp3Init() override;
  void Mp3Open(const std::string& path, Mp3Info& info) override;
  void Mp3Play() override;
  void Mp3Stop() override;
  void Mp3Close() override;
  void Mp3Free() override;
  // As a player whose decoder runs this far ahead of what is heard and has
  // surveyed the frames at once.
  void Mp3Refresh(Mp3Info& info) override;
  static constexpr std::int64_t kDecodedAheadMs = 1500;

  // The path of the piece sounding now, or empty.
  std::string Playing() const;
  // Bytes of music files read by every Mp3Open so far.
  std::uint64_t BytesRead() const { return bytesRead_; }

 private:
  void Release();

  const VirtualClock& clock_;
  MusicCallLog& log_;
  std::string path_;
  std::int64_t durationMs_ = 0;  // from the head; 0: nothing playable is open
  std::int64_t framesMs_ = 0;    // frame by frame, what a decoder finds
  bool counted_ = false;         // the head holds an encoder's frame count
  bool playing_ = false;
  std::uint32_t startedAt_ = 0;
  std::uint64_t bytesRead_ = 0;
};

class HeadlessMidiPlayer : public MidiPlayer {
 public:
  HeadlessMidiPlayer(const VirtualClock& clock, MusicCallLog& log) : clock_(clock), log_(log) {}

  bool MidiOpen(const std::string& path) override;
  void MidiPlay() override;
  void MidiStop() override;
  void MidiRewind() override;
  bool MidiIsPlaying() override;
  void MidiClose() override;
  bool MidiRefused() override;

  std::string Playing() const;
  std::uint32_t StartedAt() const { return startedAt_; }
  // Length of every piece, in virtual milliseconds.
  void SetLengthMs(std::uint32_t ms) { lengthMs_ = ms; }
  // As the SDL player does: every regular file is taken by MidiOpen and a
  // bad one refused afterwards, through MidiRefused.
  void CheckLater(bool later) { checkLater_ = later; }

 private:
  std::uint32_t Position() const;
  bool Sounding() const;
  void Halt();

  const VirtualClock& clock_;
  MusicCallLog& log_;
  std::uint32_t lengthMs_ = 30000;
  std::string path_;
  bool open_ = false;
  bool checkLater_ = false;
  bool refused_ = false;
  bool playing_ = false;
  std::uint32_t position_ = 0;  // while stopped; while playing, where it started
  std::uint32_t startedAt_ = 0;
};

}  // namespace nurariko
