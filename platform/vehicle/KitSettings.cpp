/*
 * Hands out the engine's one shared settings object, adding a default one when none is found.
 */
#include "platform/vehicle/KitSettings.h"

#include <memory>

#include "platform/core/Engine.h"

namespace engine {

KitSettings& KitSettings::of(Engine& engine) {
    if (auto* existing = engine.find<KitSettings>()) return *existing;
    return engine.services().add(std::make_unique<KitSettings>());
}

}  // namespace engine
