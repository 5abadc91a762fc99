#include "platform/backend/sdl/SdlSession.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/backend/sdl/SdlError.h"
#include "platform/core/Log.h"

namespace engine {

SdlSession::SdlSession(Log& log) {
    SDL_SetMainReady();
    // An accelerometer is read as a sensor, not as a fake joystick.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlError("cannot start SDL video");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log.warn(std::string("game controllers unavailable: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        log.warn(std::string("sensors unavailable: ") + SDL_GetError());
}

SdlSession::~SdlSession() {
    SDL_Quit();
}

}  // namespace engine
