/*
 * Turns SDL's controller events into the game's key codes. Handle opens and closes pads as they
 * come and go, and passes buttons and axes to the control mapper under SDL's names for them. The
 * handles kept in open_ are closed before the subsystem is quit.
 */
#include "platform/sdl/sdl_controllers.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "common/files.h"
#include "platform/controls/control_mapper.h"

namespace nurariko {

SdlControllers::SdlControllers(const std::string& userMappingFile) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) {
    std::cerr << "game controllers: " << SDL_GetError() << '\n';
    return;
  }
  if (userMappingFile.empty()) return;
  const auto text = ReadFileBounded(userMappingFile, kControllerMappingCap);
  if (!text) return;
  SDL_RWops* rw = SDL_RWFromConstMem(text->data(), int(text->size()));
  // The stream only borrows text, which outlives this call; the 1 makes SDL free the stream
  // itself.
  if (rw && SDL_GameControllerAddMappingsFromRW(rw, 1) < 0)
    std::cerr << userMappingFile << ": " << SDL_GetError() << '\n';
  // Pads already plugged in arrive as "added" events at the first poll.
}

SdlControllers::~SdlControllers() {
  for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControllers::Attach(int deviceIndex) {
  // An added event carries a device index, the other events an instance id. Comparing ids keeps a
  // pad announced twice from being opened twice.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* c : open_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) open_.push_back(c);
}

void SdlControllers::Detach(int instanceId, ControlMapper& mapper) {
  // Comes before the lookup, so the mapper hears of the removal even for a pad not in open_.
  mapper.PadRemoved(instanceId);
  const auto it = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
  });
  if (it == open_.end()) return;
  SDL_GameControllerClose(*it);
  open_.erase(it);
}

bool SdlControllers::Handle(const SDL_Event& e, ControlMapper& mapper, int& code) {
  code = 0;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Attach(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Detach(e.cdevice.which, mapper);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
      // A button SDL has no name for still counts as handled, with code left at 0.
      if (name) code = mapper.PadButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis));
      if (name) code = mapper.PadAxis(e.caxis.which, name, e.caxis.value);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nurariko
