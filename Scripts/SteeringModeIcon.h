#pragma once

#include "Scripts/eSteerControlType.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

/// Shows on the steering-mode button the icon of the mode in use (the steering buttons' arrows, the
/// wheel, a tilted phone) whenever the hub announces a switch, so the icon and its caption never disagree.
class SteeringModeIcon : public engine::Component {
public:
    engine::ObjectRef buttonsIcon;
    engine::ObjectRef wheelIcon;
    engine::ObjectRef tiltIcon;

    void OnEnable() override;
    void OnDisable() override;
    void show(eSteerControlType type);
};
