#include "platform/sdl/midi_source.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace nurariko {

namespace {

// Below this a frame counts as silent once the notes have ended (-66 dBFS,
// before the music's volume takes it further down).
constexpr float kSilent = 0.0005f;
// Frames rendered at a time, so that the end is found to within this much.
constexpr int kStepFrames = 128;
// A release that never dies away (a held pedal, a looping sample) is cut.
constexpr std::int64_t kLongestReleaseMs = 4000;
// The synthesiser's output level: a MIDI piece sounds about as loud as the
// same piece did through the earlier player with the larger sound font, so
// the balance against the effects stays what players know.
constexpr double kGain = 1.5;

void Quiet(int, const char*, void*) {}

}  // namespace

MidiSynth::~MidiSynth() {
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

fluid_synth_t* MidiSynth::Synth() {
  const std::lock_guard lock(mutex_);
  if (tried_) return synth_;
  tried_ = true;
  // The synthesiser's chatter about a file's oddities is not the player's business.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, &Quiet, nullptr);
  settings_ = new_fluid_settings();
  if (!settings_) return nullptr;
  fluid_settings_setnum(settings_, "synth.sample-rate", double(rate_));
  fluid_settings_setnum(settings_, "synth.gain", kGain);
  // Samples are read when an instrument is first chosen, not the whole font
  // at once: a large font then costs what the piece uses.
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
  synth_ = new_fluid_synth(settings_);
  if (synth_ && fluid_synth_sfload(synth_, soundFont_.c_str(), 1) == FLUID_FAILED) {
    delete_fluid_synth(synth_);
    synth_ = nullptr;
  }
  return synth_;
}

bool MidiSynth::Failed() {
  const std::lock_guard lock(mutex_);
  return tried_ && !synth_;
}

MidiSource::~MidiSource() {
  if (player_) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
  }
}

bool MidiSource::Start() {
  fluid_synth_t* synth = synth_->Synth();
  if (!synth) return false;
  fluid_synth_system_reset(synth);
  player_ = new_fluid_player(synth);
  return player_ && fluid_player_add_mem(player_, piece_->bytes.data(), piece_->bytes.size()) == FLUID_OK &&
         fluid_player_play(player_) == FLUID_OK;
}

int MidiSource::Decode(float* out, int frames) {
  if (ended_ || (!player_ && !Start())) {
    ended_ = true;
    return 0;
  }
  fluid_synth_t* synth = synth_->Synth();
  const std::int64_t notesEnd = std::int64_t(piece_->notesEndMs) * Rate() / 1000;
  const std::int64_t latest = notesEnd + kLongestReleaseMs * Rate() / 1000;
  int made = 0;
  while (made < frames) {
    const int n = std::min(kStepFrames, frames - made);
    float* step = out + std::ptrdiff_t(made) * 2;
    fluid_synth_write_float(synth, n, step, 0, 2, step, 1, 2);
    const bool notesOver = rendered_ >= notesEnd || fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
    const bool silent =
        std::all_of(step, step + std::ptrdiff_t(n) * 2, [](float s) { return std::fabs(s) < kSilent; });
    if ((notesOver && silent) || rendered_ >= latest) {
      ended_ = true;
      break;
    }
    rendered_ += n;
    made += n;
  }
  return made;
}

}  // namespace nurariko
