#include "platform/physics/PhysicsCallbacks.h"

#include "platform/core/CallbackGuard.h"

namespace engine {

void sendPhysicsCallback(Log& log, const ObjectRef& receiver, const ObjectRef& other,
                         std::string_view hookName, PhysicsHook hook) {
    // Re-checked per component: an earlier callback may deactivate either object.
    for (std::size_t i = 0;
         receiver && other && receiver->activeInHierarchy() && i < receiver->componentCount(); ++i) {
        Component& component = receiver->component(i);
        guardedCall(log, &component, hookName, [&] { (component.*hook)(*other); });
    }
}

}  // namespace engine
