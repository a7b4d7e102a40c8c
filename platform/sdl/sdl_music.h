// The MP3 and MIDI players over SDL_mixer. They are independent: the MP3
// piece is decoded as it plays and sounds on a channel of its own; the MIDI
// piece is the mixer's one streamed music, synthesised with the GM sound font.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_mp3_stream.h"

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct SDL_Thread;

namespace nurariko {

class SdlMp3Player : public Mp3Player {
 public:
  explicit SdlMp3Player(const SdlAudio& audio) : audio_(audio) {}
  ~SdlMp3Player() override;

  void Mp3Init() override {}
  void Mp3Open(const std::string& path, Mp3Info& info) override;
  void Mp3Play() override;
  void Mp3Stop() override;
  void Mp3Close() override;
  void Mp3Free() override;

 private:
  // The decoded sound replaces, on its way into the mix, the endless silence
  // the MP3 channel plays: the channel's volume applies, and halting the
  // channel is what stops the decoder being called.
  static void Feed(int channel, void* sound, int bytes, void* stream);
  bool StartSilence();
  void Halt();

  const SdlAudio& audio_;
  std::unique_ptr<Mp3Stream> stream_;
  std::vector<std::uint8_t> silence_;
  Mix_Chunk* silenceChunk_ = nullptr;
};

class SdlMidiPlayer : public MidiPlayer {
 public:
  explicit SdlMidiPlayer(const SdlAudio& audio) : audio_(audio) {}
  ~SdlMidiPlayer() override;

  bool MidiOpen(const std::string& path) override;
  void MidiPlay() override;
  void MidiStop() override;
  void MidiRewind() override;
  bool MidiIsPlaying() override;
  void MidiClose() override;

 private:
  enum class State { AtStart, Playing, Paused, Ended };
  // Takes over a piece the loader has finished, starting it if asked to.
  void CollectLoaded();
  bool Sounding() const;

  const SdlAudio& audio_;
  Mix_Music* music_ = nullptr;
  State state_ = State::AtStart;
  // Loading a piece reads the whole sound font, which takes seconds: it is
  // done beside the game, which meanwhile sees the piece as playing once
  // MidiPlay asked for it.
  // An SDL thread, so that SDL frees what it keeps per thread when it ends.
  static int Load(void* player);
  void JoinLoader();

  SDL_Thread* loader_ = nullptr;
  std::string loadingPath_;
  bool loading_ = false;
  std::atomic<bool> loaded_{false};
  Mix_Music* loadedMusic_ = nullptr;  // written by the loader before `loaded_`
};

}  // namespace nurariko
