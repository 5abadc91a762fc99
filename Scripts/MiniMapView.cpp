/*
 * Takes the followed vehicle from the switch event and places and turns the marker after each
 * frame's updates.
 */
#include "Scripts/MiniMapView.h"

#include <algorithm>
#include <cmath>

#include "Scripts/EventManager.h"
#include "platform/ui/UiRect.h"

void MiniMapView::OnEnable() { EventManager::SwitchVehicleControlsEvent.subscribe(this, &MiniMapView::FollowVehicle); }

void MiniMapView::OnDisable() {
    EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &MiniMapView::FollowVehicle);
}

void MiniMapView::FollowVehicle(engine::ObjectRef vehicle) { target = vehicle; }

// The shown world part must have a non-zero size, since both axes divide by it. With the default
// settings, x 25 and z -50 give u 0.75 and v 1, so the point (150, 200).
glm::vec2 MiniMapView::toMap(glm::vec2 worldXZ) const {
    glm::vec2 span = worldMax - worldMin;
    float u = std::clamp((worldXZ.x - worldMin.x) / span.x, 0.0f, 1.0f);
    float v = std::clamp((worldMax.y - worldXZ.y) / span.y, 0.0f, 1.0f);
    return {u * mapSize.x, v * mapSize.y};
}

void MiniMapView::LateUpdate() {
    if (!target || !marker) return;
    glm::vec3 at = target->transform().position();
    marker->anchoredPosition = toMap({at.x, at.z});
    glm::vec3 f = target->transform().forward();
    // Screen rotation is counter-clockwise; a heading to the west (-X) turns the marker left.
    marker->localRotation = glm::degrees(std::atan2(-f.x, -f.z));
}
