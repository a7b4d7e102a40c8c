#include "platform/sdl/sdl_music.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <iostream>
#include <thread>

#include "common/files.h"
#include "platform/music/midi_file.h"
#include "platform/music/mp3_duration.h"
#include "platform/sdl/sdl_mp3_stream.h"

namespace nurariko {

// ------------------------------------------------------------------ MP3 ----

SdlMp3Player::~SdlMp3Player() { Mp3Close(); }

void SdlMp3Player::Mp3Open(const std::string& path, Mp3Info& info) {
  Mp3Close();
  const int fd = OpenRegularFile(path);
  const Mp3Head head = ReadMp3Head(fd);
  info.Mp3Seconds = WholeSeconds(head.durationMs);
  if (fd < 0) return;
  if (head.durationMs <= 0 || !audio_.Open()) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  sampleRate_ = head.sampleRate;
  counted_ = head.counted;
  headMs_ = head.durationMs;
}

void SdlMp3Player::Mp3Play() {
  channel_.Stop();
  MixerFormat format;
  if (fd_ < 0 || !channel_.Format(format)) return;
  channel_.Play(MusicStream::Start(std::make_unique<Mp3Source>(fd_, sampleRate_, counted_), format));
}

void SdlMp3Player::Mp3Stop() { channel_.Stop(); }

void SdlMp3Player::Mp3Close() {
  channel_.Stop();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  headMs_ = 0;
}

void SdlMp3Player::Mp3Free() { Mp3Close(); }

void SdlMp3Player::Mp3Refresh(Mp3Info& info) {
  const MusicStream* stream = channel_.Stream();
  if (!stream) return;
  info.Mp3Seconds = WholeSeconds(
      RefreshedLengthMs(headMs_, counted_, stream->SurveyedMs(), stream->DecodedMs(), stream->SourceEnded()));
}

// ----------------------------------------------------------------- MIDI ----

SdlMidiPlayer::SdlMidiPlayer(const SdlAudio& audio, std::string soundFont)
    : channel_(audio, SdlAudio::kMidiChannel), soundFont_(std::move(soundFont)) {}

SdlMidiPlayer::~SdlMidiPlayer() { MidiClose(); }

bool SdlMidiPlayer::MidiOpen(const std::string& path) {
  MidiClose();
  // Only what costs nothing here: the file is a regular file of a size a piece may have.
  const int fd = path.empty() ? -1 : OpenRegularFile(path);
  struct stat st;
  const bool sized = fd >= 0 && ::fstat(fd, &st) == 0 && std::uint64_t(st.st_size) <= kMidiFileCap;
  if (fd >= 0) ::close(fd);
  if (!sized) return false;
  if (!SoundFontUsable()) {
    if (!warned_)
      std::cerr << "No General MIDI sound font could be loaded (install timgm6mb-soundfont): "
                   "MIDI pieces give way to the default piece.\n";
    warned_ = true;
    return false;
  }
  // Reading and checking up to the caps takes tens of milliseconds: the
  // game's Ticks go on meanwhile. A check abandoned by MidiClose ends on its
  // own and touches nothing but its own result.
  check_ = std::make_shared<Check>();
  std::thread([check = check_, path] {
    check->piece = ReadMidiFile(path);
    check->done.store(true, std::memory_order_release);
  }).detach();
  return true;
}

void SdlMidiPlayer::TakeCheckedPiece() {
  if (!check_ || !check_->done.load(std::memory_order_acquire)) return;
  if (check_->piece)
    piece_ = std::make_shared<const MidiPiece>(std::move(*check_->piece));
  else
    refused_ = true;
  check_.reset();
  if (playWanted_) StartPiece();
  playWanted_ = false;
}

bool SdlMidiPlayer::MidiRefused() {
  TakeCheckedPiece();
  return refused_;
}

// A font that is missing, is no SoundFont file at all, or that the
// synthesiser has failed to load: the default piece is better than silence.
bool SdlMidiPlayer::SoundFontUsable() {
  if (synth_) return !synth_->Failed();
  if (fontChecked_) return fontLooksRight_;
  fontChecked_ = true;
  const auto head = soundFont_.empty() ? std::nullopt : ReadFilePrefix(soundFont_, 12);
  fontLooksRight_ = head && head->size() == 12 && head->starts_with("RIFF") && head->substr(8) == "sfbk";
  return fontLooksRight_;
}

void SdlMidiPlayer::MidiPlay() {
  TakeCheckedPiece();
  if (check_) {
    playWanted_ = true;  // started when the check has passed
    return;
  }
  StartPiece();
}

void SdlMidiPlayer::StartPiece() {
  // A font found broken while the piece started: nothing more is started.
  if (!piece_ || (synth_ && synth_->Failed())) return;
  if (state_ == State::Paused) {
    channel_.Resume();
    state_ = State::Playing;
    return;
  }
  if (state_ != State::AtStart) return;  // playing goes on; at the end, nothing until rewound
  MixerFormat format;
  if (!channel_.Format(format)) return;  // no sound device: nothing plays
  if (!synth_) synth_ = std::make_shared<MidiSynth>(soundFont_, format.frequency);
  channel_.Play(MusicStream::Start(std::make_unique<MidiSource>(synth_, piece_), format));
  if (channel_.Stream()) state_ = State::Playing;
}

void SdlMidiPlayer::MidiStop() {
  playWanted_ = false;
  if (state_ != State::Playing) return;
  if (Sounding()) {
    channel_.Pause();
    state_ = State::Paused;
  } else {
    state_ = State::Ended;
  }
}

// Seeking to the start: the next play begins with the first note.
void SdlMidiPlayer::MidiRewind() {
  channel_.Stop();
  state_ = State::AtStart;
}

// A piece still being checked counts as playing once asked to play, as one
// whose sound font still loads does.
bool SdlMidiPlayer::MidiIsPlaying() {
  TakeCheckedPiece();
  if (check_) return playWanted_;
  return state_ == State::Playing && Sounding();
}

void SdlMidiPlayer::MidiClose() {
  channel_.Stop();
  check_.reset();
  playWanted_ = refused_ = false;
  piece_.reset();
  state_ = State::AtStart;
}

// The stream counts as sounding while the sound font loads and until the
// last of the piece has been heard.
bool SdlMidiPlayer::Sounding() const { return channel_.Stream() && !channel_.Stream()->Finished(); }

}  // namespace nurariko
