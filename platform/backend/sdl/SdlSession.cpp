/*
 * Starts SDL and its optional subsystems, then runs the started hook; teardown runs the stopping
 * hook before shutting SDL down.
 */
#include "platform/backend/sdl/SdlSession.h"

#include <utility>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/backend/sdl/SdlError.h"
#include "platform/core/Log.h"

namespace engine {

SdlSession::SdlSession(Log& log, SdlSessionHooks hooks) : stopping_(std::move(hooks.stopping)) {
    SDL_SetMainReady();
    // An accelerometer is read as a sensor, not as a fake joystick.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // A throw here means the destructor never runs, so neither hook is called.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlError("cannot start SDL video");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log.warn(std::string("game controllers unavailable: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        log.warn(std::string("sensors unavailable: ") + SDL_GetError());
    if (hooks.started) hooks.started();
}

SdlSession::~SdlSession() {
    // The other work must end first, as it may still be using SDL.
    if (stopping_) stopping_();
    SDL_Quit();
}

}  // namespace engine
