#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticValues.h"

/// The level state shared across the gameplay scene, and the component that clears it when the scene
/// starts, so that nothing of the previous level survives a reload. It must start before the vehicle
/// is placed, or the start marker kept as the last checkpoint would be cleared again.
class Constants : public engine::Component {
public:
    /// Where a vehicle reset puts the vehicle; none until the vehicle is placed.
    static inline engine::ObjectRef lastCheckpoint;
    /// True once the level has ended by completion, failure or time-up.
    static inline bool levelOver = false;

    void Start() override;

    static void registerStatics(engine::StaticValues& statics);
};
