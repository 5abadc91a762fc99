/*
 * Each Update puts a small yaw before the object's local rotation, sized by unscaled frame time.
 */
#include "Scripts/Turntable.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void Turntable::Update() {
    const float step = degreesPerSecond * static_cast<float>(engine().time().unscaledDeltaTime());
    transform().setLocalRotation(engine::yawRotation(step) * transform().localRotation());
}
