/*
 * Forwards a component's requests to its object and to the engine's services: delayed calls,
 * routines and the lifecycle. Nearly everything here goes through object_, so it needs an attached
 * component; calling it from a component's constructor would dereference null.
 */
#include "platform/core/Component.h"

#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored first, so the refresh works from the new value.
    enabled_ = enabled;
    Lifecycle::refresh(*this);
}

// typeid on the dereferenced object gives the most derived class, except during construction, when
// it gives the class being built.
std::string Component::typeName() const { return engine::typeName(typeid(*this)); }

void Component::invoke(std::string_view method, double delaySeconds) {
    // The due time is absolute: at game time 10, a delay of 2.5 is scheduled for 12.5.
    engine().delayedCalls().schedule(*this, method, engine().time().time() + delaySeconds, -1.0);
}

void Component::invokeRepeating(std::string_view method, double delaySeconds, double repeatSeconds) {
    engine().delayedCalls().schedule(*this, method, engine().time().time() + delaySeconds, repeatSeconds);
}

void Component::cancelInvoke() { engine().delayedCalls().cancel(*this); }
void Component::cancelInvoke(std::string_view method) { engine().delayedCalls().cancel(*this, method); }
bool Component::isInvoking() const { return engine().delayedCalls().pending(*this); }
bool Component::isInvoking(std::string_view method) const { return engine().delayedCalls().pending(*this, method); }

void Component::startRoutine(Routine routine) {
    // Only the object's activity counts here; a disabled component on an active object can still
    // start a routine.
    if (!object_->activeInHierarchy()) {
        engine().log().warn("routine not started: " + typeName() + " on '" + object_->path() + "' is inactive");
        return;
    }
    engine().routines().start(*this, std::move(routine), engine().log());
}

void Component::stopAllRoutines() { engine().routines().stop(*this); }

void Component::call(std::string_view method, const TextArgs& args) { methods_.call(method, args, engine()); }

}  // namespace engine
