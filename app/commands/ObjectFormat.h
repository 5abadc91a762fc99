#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace app {

/// "PATH active=1 tag=T pos=(x,y,z)" followed by every component's inspect fields, for `get`.
std::string describeObject(const engine::SceneObject& object);
/// A fixed-point number as the console prints it ("0.50", "-3.25").
std::string fixed(double value, int decimals = 2);

}  // namespace app
