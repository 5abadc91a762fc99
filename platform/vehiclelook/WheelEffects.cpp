/*
 * Attaches both wheel effects to a vehicle and tells whether frames are drawn.
 */
#include "platform/vehiclelook/WheelEffects.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehiclelook/SkidMarks.h"
#include "platform/vehiclelook/WheelDust.h"

namespace engine {

bool framesAreDrawn(const Engine& engine) {
    const RenderSystem* render = engine.find<RenderSystem>();
    // A missing render system counts as not drawn, so the null test must come first.
    return render && render->hasRenderer();
}

void addWheelEffects(SceneObject& vehicle) {
    vehicle.addComponent<SkidMarks>();
    vehicle.addComponent<WheelDust>();
}

}  // namespace engine
