#include "scenes/gameplay/ParkingCourseBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"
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
    // Three volumes that all reach the bay's far end, open towards the way in: a vehicle driving in
    // only ever enters them, so its last step into the bay is an entry (which is what schedules the
    // completion) and no exit calls it off. The whole bay and the part short of the last metre count
    // every collider (10 pairs once the tail is in); the front strip adds the nose as a margin.
    struct Part {
        const char* name;
        float depth;
    };
    for (const Part& p : {Part{"BayWhole", kBayLength}, Part{"BayDeep", kBayLength - 1.0f}, Part{"BayFront", 2.0f}})
        scenery::volume(bay, p.name, "parking", {0, 0, -(kBayLength - p.depth) * 0.5f}, 0.0f,
                        {kBayWidth, height, p.depth});
    // The approach area holds the bay and a lane behind it, wider than a vehicle is long on every side,
    // so that a vehicle has left every "parking" volume before it can leave the area.
    const float lane = 16.0f, margin = 6.0f;
    scenery::volume(bay, "Approach", "parkingenter", {0, 0, (lane - margin) * 0.5f}, 0.0f,
                    {kBayWidth + 2.0f * margin, height, kBayLength + lane + margin});
    scenery::volume(bay, "Direction", "directions", {0, 0, lane * 0.5f}, 0.0f, {kBayWidth + 4.0f, height, kBayLength + lane});
    for (float side : {-1.0f, 1.0f})
        scenery::paint(bay, side < 0 ? "LineLeft" : "LineRight", {side * (kBayWidth * 0.5f + 0.08f), 0, kBayLength * 0.5f},
                       0.0f, kBayLength, 0.15f, scenery::Palette::linePaint);
    scenery::paint(bay, "LineEnd", {-(kBayWidth * 0.5f + 0.15f), 0, -kBayLength * 0.5f - 0.08f}, 90.0f, kBayWidth + 0.3f,
                   0.15f, scenery::Palette::linePaint);
    SceneObject& glow = bay.createChild("Glow");
    glow.transform().setLocalPosition({0, 0.03f, 0});
    glow.addComponent<engine::MeshRenderer>(engine::MeshDesc{engine::MeshShape::Box, {kBayWidth, 0.02f, kBayLength}},
                                            scenery::Palette::bayGlow)
        .castShadows = false;
    for (int i = 0; i < 3; ++i)
        scenery::paint(bay, "Arrow" + std::to_string(i), {0, 0, kBayLength * 0.5f + 3.0f + 4.0f * static_cast<float>(i)},
                       0.0f, 1.6f, 0.5f, scenery::Palette::arrow);
    return bay;
}

void ParkingCourseBuilder::build(SceneObject& node, const LevelData& data, std::size_t mode) {
    SceneObject& rings = node.createChild("checkpoints");
    SceneObject& parking = node.createChild("Parking", false);
    SceneObject& hurdles = node.createChild("Hurdles");
    if (data.kind != LevelKind::Parking) return;
    for (std::size_t i = 0; i < data.rings.size(); ++i)
        scenery::ring(rings, "Ring" + std::to_string(i + 1), onGround(data.rings[i].at), data.rings[i].yaw);
    bay(parking, data.bay);
    int n = 0;
    for (const PropPlacement& p : data.hurdles[mode]) {
        std::string name = p.piece + std::to_string(n++);
        glm::vec3 at = onGround(p.pose.at);
        if (p.piece == "cone") scenery::cone(hurdles, name, "hurdle", at);
        else if (p.piece == "crate") scenery::crate(hurdles, name, "hurdle", at, p.pose.yaw);
        else if (p.piece == "barrier") scenery::barrier(hurdles, name, "hurdle", at, p.pose.yaw, p.length);
    }
}
