/*
 * Sizes a new texture to the writer's measurements, then draws the text at its top-left corner.
 */
#include "platform/platform.h"

namespace nurariko {

std::unique_ptr<Texture> CreateTextTexture(TextWriter& writer, std::string_view utf8) {
  auto texture = std::make_unique<Texture>();
  // SetTextureSize fills with this, so it comes first.
  texture->FillColour = 0;
  texture->SetTextureSize(writer.TextWidth(utf8), writer.TextHeight(utf8));
  writer.DrawTextToTexture(0, 0, *texture, utf8);
  return texture;
}

}  // namespace nurariko
