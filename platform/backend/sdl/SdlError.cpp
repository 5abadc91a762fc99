/*
 * Appends SDL's current error text, so call it before further SDL calls.
 */
#include "platform/backend/sdl/SdlError.h"

#include <SDL.h>

namespace engine {

SdlError sdlError(const std::string& what) {
    return SdlError(what + ": " + SDL_GetError());
}

}  // namespace engine
