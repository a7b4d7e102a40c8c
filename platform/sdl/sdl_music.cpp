#include "platform/sdl/sdl_music.h"

#include <unistd.h>

#include <iostream>

#include "common/files.h"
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
  auto piece = ReadMidiFile(path);
  if (!piece) return false;
  if (!SoundFontUsable()) {
    if (!warned_)
      std::cerr << "No General MIDI sound font could be loaded (install timgm6mb-soundfont): "
                   "MIDI pieces give way to the default piece.\n";
    warned_ = true;
    return false;
  }
  piece_ = std::make_shared<const MidiPiece>(std::move(*piece));
  return true;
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

bool SdlMidiPlayer::MidiIsPlaying() { return state_ == State::Playing && Sounding(); }

void SdlMidiPlayer::MidiClose() {
  channel_.Stop();
  piece_.reset();
  state_ = State::AtStart;
}

// The stream counts as sounding while the sound font loads and until the
// last of the piece has been heard.
bool SdlMidiPlayer::Sounding() const { return channel_.Stream() && !channel_.Stream()->Finished(); }

}  // namespace nurariko
