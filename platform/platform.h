// The narrow interfaces through which the game talks to the machine: display
// and sprite scene, text writers, sound channels, mouse and keys, the
// millisecond clock, the two music players and the error report. The SDL
// implementation drives the real programs; the headless one runs the same
// game code tick by tick in tests. No SDL type appears here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/control_bindings.h"
#include "common/game_face.h"
#include "platform/texture.h"

namespace nurariko {

// ---------------------------------------------------------------- scene ----

struct SpriteVertex {
  float x, y;  // relative to the quad's origin
  Colour colour;
  float u, v;
};

struct OverlayQuad {
  float originX, originY;
  std::array<SpriteVertex, 4> vertices;  // strip: top-left, top-right, bottom-left, bottom-right
  Texture* texture;
};

// The frame's sprite queue. Fixed capacity, so queueing never allocates.
class Scene {
 public:
  static constexpr std::size_t kCapacity = 128;

  // Clears the back buffer to black and starts a new queue.
  void ClearTarget() {
    count_ = 0;
    cleared_ = true;
  }
  // Queues a pre-transformed quad; texture colour and alpha are multiplied by
  // the vertex colour, blended source-alpha / inverse-source-alpha, point sampled.
  void AddOverlayQuad(float x, float y, const std::array<SpriteVertex, 4>& v, Texture* t) {
    if (count_ < kCapacity) quads_[count_++] = OverlayQuad{x, y, v, t};
  }
  std::size_t Count() const { return count_; }
  const OverlayQuad& Quad(std::size_t i) const { return quads_[i]; }
  void Empty() { count_ = 0; }

 private:
  std::array<OverlayQuad, kCapacity> quads_{};
  std::size_t count_ = 0;
  bool cleared_ = false;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual int ScreenWidth() const = 0;   // 640
  virtual int ScreenHeight() const = 0;  // 480
  virtual void ShowCursor(bool show) = 0;
  // True once the display device is gone (SDL's render device reset); the
  // game then ends. Render targets that merely lost their contents are
  // drawn again by the SDL display itself and lose nothing.
  virtual bool IsDeviceLost() = 0;
  virtual void BeginScene() = 0;
  // Draws the queued quads in insertion order, then empties the queue.
  virtual void RenderScene(Scene& scene) = 0;
  virtual void Present() = 0;
  // Writes the last presented frame (640 x 480) as PNG; false on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

// ---------------------------------------------------------------- text -----

// The writer's font: face family name, character height in pixels, weight.
struct FontSpec {
  std::string face = kFormFace;
  int pixelHeight = 21;
  bool bold = true;
};

class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void SetWriterFont(const FontSpec& font) = 0;
  // The writer's font, changeable in place; the change applies to the next
  // measurement or drawing.
  virtual FontSpec& WriterFont() = 0;
  virtual int TextWidth(std::string_view utf8) = 0;
  virtual int TextHeight(std::string_view utf8) = 0;
  // White pixels whose alpha is the anti-aliased glyph coverage, replacing the
  // pixels under the text's box, clipped at the texture edge.
  virtual void DrawTextToTexture(int x, int y, Texture& texture, std::string_view utf8) = 0;
};

class TextSystem {
 public:
  virtual ~TextSystem() = default;
  virtual std::unique_ptr<TextWriter> CreateTextWriter() = 0;
  // Every family name the installed fonts carry, localized names included.
  virtual std::vector<std::string> InstalledFamilies() = 0;
};

// A new texture sized to the text (its measured width and height) with the text drawn.
std::unique_ptr<Texture> CreateTextTexture(TextWriter& writer, std::string_view utf8);

// ---------------------------------------------------------------- sound ----

class SoundSystem {
 public:
  static constexpr int kChannels = 10;
  using SoundId = int;
  virtual ~SoundSystem() = default;
  // A missing or malformed file gives a silent sound; never fails.
  virtual SoundId LoadWave(const std::string& path) = 0;
  virtual void AssignWave(int channel, SoundId sound) = 0;
  // Rewinds the channel and plays it once; restarts it when still sounding.
  // Channels outside 0..9 are ignored.
  virtual void PlayChannel(int channel) = 0;
};

// ---------------------------------------------------------------- input ----

// Windows virtual-key codes of the keys the game reads.
enum VirtualKey : int {
  VK_ESCAPE_KEY = 27,
  VK_SHIFT_KEY = 16,
  VK_CONTROL_KEY = 17,
  VK_Z_KEY = 90,
  VK_Y_KEY = 89,
  VK_N_KEY = 78,
  VK_SPACE_KEY = 32,
  // The result screens' list of missed idioms: Tab opens and closes it, the
  // page keys and the left and right arrows turn its pages.
  VK_TAB_KEY = 9,
  VK_PRIOR_KEY = 33,
  VK_NEXT_KEY = 34,
  VK_LEFT_KEY = 37,
  VK_RIGHT_KEY = 39,
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
  enum class Kind { KeyDown, MouseMove, MouseDown, Close };
  Kind kind = Kind::KeyDown;
  int key = 0;                             // KeyDown: virtual-key code (auto-repeat delivers more KeyDowns)
  int x = 0, y = 0;                        // MouseMove / MouseDown: 640 x 480 picture coordinates
  MouseButton button = MouseButton::Left;  // MouseDown
};

class Input {
 public:
  virtual ~Input() = default;
  // Reads the level of the left and right buttons.
  virtual void PollMouse() = 0;
  // Held at the last PollMouse: 0 left, 1 right.
  virtual bool MouseButtonDown(int n) const = 0;
  // Takes the next pending window event (pumping the system's queue first);
  // false when none is pending. Called at the game's message-processing points.
  // Keys, game controllers and the aim sticks arrive as the same key-down,
  // pointer-move and held-button commands the keyboard and mouse give.
  virtual bool NextEvent(InputEvent& event) = 0;
  // Which keys and controller buttons give which command (defaults until set).
  virtual void SetBindings(const ControlBindings& bindings) = 0;
  // The player's last command came from a game controller.
  virtual bool PadInUse() const = 0;
};

// ---------------------------------------------------------------- clock ----

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds, unsigned 32-bit, wraps.
  virtual std::uint32_t TimeGetTime() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
};

// ---------------------------------------------------------------- music ----

struct Mp3Info {
  std::int32_t Mp3Seconds = 0;  // playing time of the opened piece, whole seconds
};

// Plays one MP3 piece once. Every call is harmless in any state: without Init,
// with an empty or missing path, or with nothing open.
class Mp3Player {
 public:
  virtual ~Mp3Player() = default;
  virtual void Mp3Init() = 0;
  virtual void Mp3Open(const std::string& path, Mp3Info& info) = 0;
  virtual void Mp3Play() = 0;
  virtual void Mp3Stop() = 0;
  virtual void Mp3Close() = 0;
  virtual void Mp3Free() = 0;
  // Corrects info.Mp3Seconds of the piece playing by what its decoder has
  // found: without a length header the head's figure is a guess when the bit
  // rate varies. Cheap enough for every monitor pass.
  virtual void Mp3Refresh(Mp3Info& info) = 0;
};

// Plays one MIDI piece once; independent of the MP3 player.
class MidiPlayer {
 public:
  virtual ~MidiPlayer() = default;
  // False when the file cannot be opened as a MIDI piece.
  virtual bool MidiOpen(const std::string& path) = 0;
  virtual void MidiPlay() = 0;
  virtual void MidiStop() = 0;
  virtual void MidiRewind() = 0;
  virtual bool MidiIsPlaying() = 0;
  virtual void MidiClose() = 0;
  // A piece MidiOpen took that its check, done off the game's thread,
  // refused afterwards (it then never plays). A player that checks within
  // MidiOpen never refuses later.
  virtual bool MidiRefused() { return false; }
};

// ---------------------------------------------------------------- errors ---

class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  // The framework's default error report: the message goes to standard error
  // and an on-screen message box; the program carries on.
  virtual void DefaultErrorReport(const std::string& message) = 0;
  // A display, sound or input failure: clear message, non-zero exit status.
  // What was set with BeforeHalt is done first.
  [[noreturn]] virtual void Halt(const std::string& message) = 0;

  // Work that must be done before a halt ends the program (results still
  // on their way to disk); empty to forget it.
  void BeforeHalt(std::function<void()> work) { beforeHalt_ = std::move(work); }

 protected:
  void FinishBeforeHalt() {
    if (auto work = std::exchange(beforeHalt_, nullptr)) work();
  }

 private:
  std::function<void()> beforeHalt_;
};

// Everything the game needs from the machine, owned by whoever made it.
struct Platform {
  Display& display;
  TextSystem& text;
  SoundSystem& sound;
  Input& input;
  Clock& clock;
  Mp3Player& mp3;
  MidiPlayer& midi;
  ErrorReport& errors;
};

}  // namespace nurariko
