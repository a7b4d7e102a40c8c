#include "platform/sdl/message_box.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "common/split.h"
#include "fonts/font_resolver.h"
#include "platform/sdl/regular_file_stream.h"

namespace nurariko {

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

namespace {

constexpr int kMargin = 16;
constexpr int kTextWidth = 560;  // long paths wrap rather than widen the box
constexpr int kPixels = 15;
constexpr int kButtonW = 88, kButtonH = 28;
constexpr SDL_Color kText{0, 0, 0, 255};

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// SDL_ttf stays usable while the box is open, whether or not the game's own
// text system has started it yet.
struct TtfSession {
  TtfSession() : ok(TTF_Init() == 0) {}
  ~TtfSession() {
    if (ok) TTF_Quit();
  }
  bool ok;
};

// The box often says that the game's own face is missing: then it still needs
// a face that writes Japanese, and any proportional one will do.
FontPtr OpenJapaneseFace() {
  const auto file = ResolveJapaneseFallback(false);
  if (!file) return nullptr;
  SDL_RWops* stream = OpenRegularFileStream(file->path);
  return FontPtr(stream ? TTF_OpenFontIndexRW(stream, 1, kPixels, file->index) : nullptr);
}

SDL_Rect ButtonRect(const SDL_Surface& box) {
  return SDL_Rect{(box.w - kButtonW) / 2, box.h - kMargin - kButtonH, kButtonW, kButtonH};
}

void Blit(SDL_Surface* text, SDL_Surface* onto, int x, int y) {
  if (!text) return;
  SDL_Rect at{x, y, text->w, text->h};
  SDL_BlitSurface(text, nullptr, onto, &at);
  SDL_FreeSurface(text);
}

MessagePicture Compose(TTF_Font* font, const std::string& message) {
  std::vector<MessagePicture> lines;
  int width = kButtonW, height = 0;
  const int lineHeight = TTF_FontLineSkip(font);
  for (const std::string_view piece : SplitOn(message, '\n')) {
    const std::string line(piece);
    // An empty line keeps its height; SDL_ttf draws nothing for it.
    MessagePicture text(line.empty() ? nullptr
                                     : TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), kText, kTextWidth));
    width = std::max(width, text ? text->w : 0);
    height += text ? text->h : lineHeight;
    lines.push_back(std::move(text));
  }
  MessagePicture box(SDL_CreateRGBSurfaceWithFormat(0, width + 2 * kMargin, height + 3 * kMargin + kButtonH,
                                                    32, SDL_PIXELFORMAT_ARGB8888));
  if (!box) return nullptr;
  SDL_FillRect(box.get(), nullptr, SDL_MapRGB(box->format, 240, 240, 240));
  int y = kMargin;
  for (MessagePicture& line : lines) {
    if (line) {
      SDL_Rect at{kMargin, y, line->w, line->h};
      SDL_BlitSurface(line.get(), nullptr, box.get(), &at);
    }
    y += line ? line->h : lineHeight;
  }
  SDL_Rect button = ButtonRect(*box);
  SDL_FillRect(box.get(), &button, SDL_MapRGB(box->format, 96, 96, 96));
  SDL_Rect face{button.x + 1, button.y + 1, button.w - 2, button.h - 2};
  SDL_FillRect(box.get(), &face, SDL_MapRGB(box->format, 225, 225, 225));
  int w = 0, h = 0;
  TTF_SizeUTF8(font, "OK", &w, &h);
  Blit(TTF_RenderUTF8_Blended(font, "OK", kText), box.get(), button.x + (button.w - w) / 2,
       button.y + (button.h - h) / 2);
  return box;
}

// The window an input or window event is meant for; 0 for the others.
Uint32 WindowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    default:
      return 0;
  }
}

bool Closes(const SDL_Event& e, Uint32 window, const SDL_Rect& button) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return e.window.windowID == window && e.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      return e.key.windowID == window &&
             (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_ESCAPE || k == SDLK_SPACE);
    }
    case SDL_MOUSEBUTTONUP: {
      const SDL_Point at{e.button.x, e.button.y};
      return e.button.windowID == window && e.button.button == SDL_BUTTON_LEFT &&
             SDL_PointInRect(&at, &button);
    }
    default:
      return false;
  }
}

}  // namespace

MessagePicture DrawMessageBox(const std::string& message) {
  TtfSession ttf;
  if (!ttf.ok) return nullptr;
  FontPtr font = OpenJapaneseFace();
  if (!font) return nullptr;
  return Compose(font.get(), message);
}

bool ShowMessageBox(const char* title, const std::string& message, SDL_Window* parent) {
  MessagePicture picture = DrawMessageBox(message);
  if (!picture) return false;
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture->w,
                                        picture->h, SDL_WINDOW_ALWAYS_ON_TOP);
  if (!window) return false;
  if (parent) SDL_SetWindowModalFor(window, parent);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, picture.get()) : nullptr;
  if (!texture) {
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return false;
  }
  SDL_RaiseWindow(window);
  const Uint32 id = SDL_GetWindowID(window);
  const SDL_Rect button = ButtonRect(*picture);
  // What reaches the game's window meanwhile (a close above all) is handed
  // back to the game afterwards.
  constexpr std::size_t kKeptEvents = 256;
  std::vector<SDL_Event> forTheGame;
  for (SDL_Event e;;) {
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // Drawn again now and then: a window manager may show the window only
    // after the first picture went out, and not every one says so.
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    if (WindowOf(e) != id && forTheGame.size() < kKeptEvents) forTheGame.push_back(e);
    if (Closes(e, id, button)) break;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  for (SDL_Event& e : forTheGame) SDL_PushEvent(&e);
  return true;
}

}  // namespace nurariko
