#pragma once

#include <stdexcept>

namespace engine {

/// The GL driver refused something the renderer cannot do without (a shader, a render target).
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
