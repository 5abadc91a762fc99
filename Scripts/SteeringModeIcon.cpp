/*
 * Switches three icon objects on each steering-mode event so that the one for the announced mode
 * is active and the others are not.
 */
#include "Scripts/SteeringModeIcon.h"

#include <utility>

#include "Scripts/EventManager.h"

void SteeringModeIcon::OnEnable() {
    EventManager::SwitchSteerControlEvent.subscribe(this, &SteeringModeIcon::show);
}

void SteeringModeIcon::OnDisable() {
    EventManager::SwitchSteerControlEvent.unsubscribe(this, &SteeringModeIcon::show);
}

void SteeringModeIcon::show(eSteerControlType type) {
    // A mode outside the three changes nothing, as it leaves the caption.
    bool wheel = type == eSteerControlType::SteeringWheel, tilt = type == eSteerControlType::SteeringTilt;
    bool buttons = type == eSteerControlType::SteeringButton;
    if (!wheel && !tilt && !buttons) return;
    // Visits all three so the old icon goes as the new one comes; unset icons and those already
    // right are skipped.
    for (auto [icon, shown] : {std::pair{&wheelIcon, wheel}, std::pair{&tiltIcon, tilt}, std::pair{&buttonsIcon, buttons}})
        if (engine::SceneObject* o = icon->get(); o && o->activeSelf() != shown) o->setActive(shown);
}
