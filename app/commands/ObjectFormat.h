#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace app {

/// "PATH active=1 tag=T pos=(x,y,z)" followed by every component's inspect fields, for `get`.
std::string describeObject(const engine::SceneObject& object);

}  // namespace app
