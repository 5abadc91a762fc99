#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {

/// For a component that must live once across scene loads although more than one scene places it (a
/// service's manager, say), called from its Awake: the first one met becomes `instance` and its object is
/// kept across loads; any other destroys its object and answers false, so that it starts nothing.
template <class T>
bool keepSoleInstance(T& self, Handle<T>& instance) {
    if (instance && instance.get() != &self) {
        self.object().destroy();
        return false;
    }
    instance = &self;
    self.engine().scenes().keepAcrossLoads(self.object());
    return true;
}

}  // namespace engine
