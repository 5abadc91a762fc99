#pragma once

#include <string_view>

#include "platform/core/SceneObject.h"

namespace engine {

class Log;

using PhysicsHook = void (Component::*)(SceneObject& other);

/// Calls `hook` on every component of `receiver`, enabled or not, while the receiver is active in the
/// hierarchy; a callback that throws is logged and the others still run.
void sendPhysicsCallback(Log& log, const ObjectRef& receiver, const ObjectRef& other,
                         std::string_view hookName, PhysicsHook hook);

}  // namespace engine
