// MIDI pieces synthesised with a General MIDI sound font, as a sound source
// for a music stream. The sound font is loaded once, by the first piece's
// stream thread, and kept for every piece after it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/music/midi_file.h"
#include "platform/sdl/music_stream.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace nurariko {

class MidiSynth {
 public:
  MidiSynth(std::string soundFont, int rate) : soundFont_(std::move(soundFont)), rate_(rate) {}
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  int Rate() const { return rate_; }
  // The synthesiser, its sound font loaded on the first call (which takes a
  // while); null when the font cannot be loaded. One stream at a time uses it.
  fluid_synth_t* Synth();
  // The font was tried and could not be loaded.
  bool Failed();

 private:
  std::mutex mutex_;
  const std::string soundFont_;
  const int rate_;
  bool tried_ = false;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
};

class MidiSource : public SoundSource {
 public:
  MidiSource(std::shared_ptr<MidiSynth> synth, std::shared_ptr<const MidiPiece> piece)
      : synth_(std::move(synth)), piece_(std::move(piece)) {}
  ~MidiSource() override;
  MidiSource(const MidiSource&) = delete;
  MidiSource& operator=(const MidiSource&) = delete;

  int Rate() const override { return synth_->Rate(); }
  // The piece from its first note; it ends once its notes have ended and
  // the last one's release has died away (the reverb's tail with it).
  int Decode(float* out, int frames) override;

 private:
  bool Start();

  std::shared_ptr<MidiSynth> synth_;
  std::shared_ptr<const MidiPiece> piece_;
  fluid_player_t* player_ = nullptr;
  bool ended_ = false;
  std::int64_t rendered_ = 0;  // frames
};

}  // namespace nurariko
