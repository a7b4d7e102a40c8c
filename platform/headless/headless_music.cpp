/*
 * Imitates an MP3 and a MIDI player by arithmetic on the virtual clock: play stores the start
 * time, and whether a piece still sounds follows from the time elapsed, not from a flag cleared at
 * its end. An MP3 starts from its beginning at each play, while a MIDI piece keeps its position
 * across stop and play until it is rewound, closed or another is opened.
 */
#include "platform/headless/headless_music.h"

#include <unistd.h>

#include <algorithm>

#include "common/files.h"
#include "platform/music/midi_file.h"
#include "platform/music/mp3_duration.h"

namespace nurariko {

// ------------------------------------------------------------------ MP3 ----

void HeadlessMp3Player::Mp3Init() { log_.push_back("Mp3Init"); }

void HeadlessMp3Player::Mp3Open(const std::string& path, Mp3Info& info) {
  log_.push_back("Mp3Open " + path);
  playing_ = false;
  path_ = path;
  const int fd = OpenRegularFile(path);
  const Mp3Head head = ReadMp3Head(fd);
  bytesRead_ += head.bytesRead;
  durationMs_ = head.durationMs;
  counted_ = head.counted;
  // An encoder's frame count is taken at its word; a guess is checked.
  framesMs_ = head.counted ? durationMs_ : durationMs_ > 0 ? Mp3FramesDurationMs(fd) : 0;
  if (fd >= 0) ::close(fd);
  info.Mp3Seconds = WholeSeconds(durationMs_);
}

void HeadlessMp3Player::Mp3Refresh(Mp3Info& info) {
  if (!playing_) return;
  // With 10000 ms of frames, 5500 ms count as decoded 4000 ms after the start, and all of them
  // from 8500 ms on. The unsigned subtraction survives a wrap of the clock: started at 4294967290,
  // now 4, gives 10.
  const std::int64_t decoded =
      std::min(framesMs_, std::int64_t(std::uint32_t(clock_.Now() - startedAt_)) + kDecodedAheadMs);
  info.Mp3Seconds =
      WholeSeconds(RefreshedLengthMs(durationMs_, counted_, framesMs_, decoded, decoded >= framesMs_));
}

void HeadlessMp3Player::Mp3Play() {
  log_.push_back("Mp3Play");
  if (durationMs_ <= 0) return;
  playing_ = true;
  startedAt_ = clock_.Now();
}

void HeadlessMp3Player::Mp3Stop() {
  log_.push_back("Mp3Stop");
  playing_ = false;
}

void HeadlessMp3Player::Mp3Close() {
  log_.push_back("Mp3Close");
  Release();
}

void HeadlessMp3Player::Mp3Free() {
  log_.push_back("Mp3Free");
  Release();
}

void HeadlessMp3Player::Release() {
  playing_ = false;
  durationMs_ = 0;
  framesMs_ = 0;
  path_.clear();
}

std::string HeadlessMp3Player::Playing() const {
  const bool sounding = playing_ && std::int64_t(std::uint32_t(clock_.Now() - startedAt_)) < framesMs_;
  return sounding ? path_ : std::string();
}

// ----------------------------------------------------------------- MIDI ----

bool HeadlessMidiPlayer::MidiOpen(const std::string& path) {
  log_.push_back("MidiOpen " + path);
  Halt();
  // Only whether the file can be read as MIDI counts here; the playing time is lengthMs_, not the
  // piece's own.
  open_ = ReadMidiFile(path).has_value();
  path_ = open_ ? path : std::string();
  position_ = 0;
  // A bad file that exists is reported as opened, but open_ stays false, so MidiPlay starts
  // nothing.
  refused_ = checkLater_ && !open_ && FileExists(path);
  return open_ || refused_;
}

bool HeadlessMidiPlayer::MidiRefused() {
  if (refused_) log_.push_back("MidiRefused");
  return refused_;
}

void HeadlessMidiPlayer::MidiPlay() {
  log_.push_back("MidiPlay");
  // A piece that ran out needs MidiRewind to sound again: playing_ is still set, and after a mere
  // stop its position is the full length.
  if (!open_ || playing_) return;
  playing_ = true;
  startedAt_ = clock_.Now();
}

void HeadlessMidiPlayer::MidiStop() {
  log_.push_back("MidiStop");
  Halt();
}

// Seeking stops the device, as the media player's seek does.
void HeadlessMidiPlayer::MidiRewind() {
  log_.push_back("MidiRewind");
  Halt();
  position_ = 0;
}

bool HeadlessMidiPlayer::MidiIsPlaying() {
  log_.push_back("MidiIsPlaying");
  return Sounding();
}

void HeadlessMidiPlayer::MidiClose() {
  log_.push_back("MidiClose");
  Halt();
  open_ = refused_ = false;
  path_.clear();
  position_ = 0;
}

std::string HeadlessMidiPlayer::Playing() const { return Sounding() ? path_ : std::string(); }

std::uint32_t HeadlessMidiPlayer::Position() const {
  if (!playing_) return position_;
  const std::uint64_t at = std::uint64_t(position_) + std::uint32_t(clock_.Now() - startedAt_);
  return std::uint32_t(std::min<std::uint64_t>(at, lengthMs_));
}

bool HeadlessMidiPlayer::Sounding() const { return playing_ && Position() < lengthMs_; }

void HeadlessMidiPlayer::Halt() {
  // Has to come before the flag is cleared, as Position adds the elapsed time only while playing.
  position_ = Position();
  playing_ = false;
}

}  // namespace nurariko
