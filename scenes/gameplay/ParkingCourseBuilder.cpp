#include "scenes/gameplay/ParkingCourseBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scenery/CourseMarkers.h"
#include "platform/scenery/ParkingLot.h"
#include "platform/scenery/SceneryProps.h"
#include "scenes/gameplay/Scenery.h"

using engine::SceneObject;

namespace {
glm::vec3 onGround(glm::vec2 p) { return {p.x, 0.0f, p.y}; }
}  // namespace

SceneObject& ParkingCourseBuilder::bay(SceneObject& parent, const GroundPose& pose) {
    SceneObject& bay = parent.createChild("Bay");
    bay.transform().setLocalPosition(onGround(pose.at));
    bay.transform().setLocalRotation(engine::yawRotation(pose.yaw));
    const float height = 2.4f;
    // Two rails, one each side of the bay's centre line, that stop short of both end lines. A vehicle
    // is parked once each of its five colliders reaches into both: ten pairs, the count's threshold, and
    // no more to be had, so one collider short of either rail (off to a side, turned across the bay,
    // sticking out at an end) leaves it at nine. The last change on the way in is then always an entry,
    // which is what schedules the completion. Where the rails start and stop is what holds a vehicle of
    // the garage to 90 % of its footprint inside the lines (the numbers are beside the constants).
    const float outer = kBayWidth * 0.5f + kRailOverhang, railWidth = outer - kRailInset;
    const float railLength = kBayLength - 2.0f * kRailEndInset;
    for (float side : {-1.0f, 1.0f})
        scenery::volume(bay, side < 0.0f ? "BayLeft" : "BayRight", "parking",
                        {side * (kRailInset + railWidth * 0.5f), 0, 0}, 0.0f, {railWidth, height, railLength});
    // The approach area holds the bay and a lane behind it, wider than a vehicle is long on every side,
    // so that a vehicle has left every "parking" volume before it can leave the area.
    const float lane = 16.0f, margin = 6.0f;
    scenery::volume(bay, "Approach", "parkingenter", {0, 0, (lane - margin) * 0.5f}, 0.0f,
                    {kBayWidth + 2.0f * margin, height, kBayLength + lane + margin});
    scenery::volume(bay, "Direction", "directions", {0, 0, lane * 0.5f}, 0.0f, {kBayWidth + 4.0f, height, kBayLength + lane});
    engine::paintBay(bay, glm::vec3(0.0f), 0.0f, kBayWidth, kBayLength, true);
    for (int i = 0; i < 2; ++i)
        engine::paintArrow(bay, {0, 0, kBayLength * 0.5f + 3.5f + 5.0f * static_cast<float>(i)}, 0.0f);
    return bay;
}

void ParkingCourseBuilder::build(SceneObject& node, const LevelData& data, std::size_t mode) {
    SceneObject& rings = node.createChild("checkpoints");
    SceneObject& parking = node.createChild("Parking", false);
    SceneObject& hurdles = node.createChild("Hurdles");
    if (data.kind != LevelKind::Parking) return;
    for (std::size_t i = 0; i < data.rings.size(); ++i) {
        // The ring itself is the volume to pass; its children are what shows (and what the highlight paints).
        SceneObject& ring = engine::addCheckpointRing(rings, onGround(data.rings[i].at), data.rings[i].yaw, 3.0f);
        ring.setName("Ring" + std::to_string(i + 1));
        ring.setTag("checkpoint");
        ring.addComponent<engine::BoxCollider>(glm::vec3(6.0f, 4.0f, 1.0f), glm::vec3(0, 2.0f, 0)).isTrigger = true;
    }
    bay(parking, data.bay);
    for (const PropSpot& p : data.hurdles[mode])
        engine::addProp(hurdles,
                        {*engine::propKindByName(p.piece), onGround(p.pose.at), p.pose.yaw, {p.length, 0, 0}, true})
            .setTag("hurdle");
}
