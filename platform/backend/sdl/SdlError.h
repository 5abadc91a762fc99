#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// SDL could not give the game something it cannot run without (video, a window, a GL 3.3 context).
class SdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "<what>: <SDL_GetError()>".
SdlError sdlError(const std::string& what);

}  // namespace engine
