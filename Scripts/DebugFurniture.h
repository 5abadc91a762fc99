#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// Shows its objects exactly while the debug UI is on (the DebugUi service; off without one). It looks
/// every frame, so a switch from the console shows at once.
class DebugFurniture : public engine::Component {
public:
    /// Scene setting: built hidden, so that a player never sees them for a frame.
    std::vector<engine::ObjectRef> pieces;

    void Update() override;
};
