// Text writers over SDL_ttf, with faces found through fontconfig. Used by both
// the SDL platform and the headless one, so tests measure and draw the same
// glyphs the game shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace nurariko {

class FontCache;

class TtfTextSystem : public TextSystem {
 public:
  // Halts through `errors` when the Japanese face is not installed.
  explicit TtfTextSystem(ErrorReport& errors);
  ~TtfTextSystem() override;

  // Writers keep the opened fonts alive, so they may outlive the system.
  std::unique_ptr<TextWriter> CreateTextWriter() override;
  std::vector<std::string> InstalledFamilies() override;

 private:
  std::shared_ptr<FontCache> fonts_;
};

}  // namespace nurariko
