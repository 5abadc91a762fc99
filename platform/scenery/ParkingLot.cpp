/*
 * Builds flat parking scenery as child objects: a solid slab, and bay and arrow markings laid over
 * it. Each function places a child by centre and yaw, fills a MeshBuilder in that child's space
 * and hands the mesh to showStatic. The slab alone gets a collider. Markings know nothing of the
 * slab, so they need a parent frame at the same ground height.
 */
#include "platform/scenery/ParkingLot.h"

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"

namespace engine {

namespace {

constexpr float kLotHeight = 0.02f;
constexpr float kLineWidth = 0.14f;

SceneObject& placed(SceneObject& parent, const char* name, glm::vec3 centre, float yawDegrees) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(centre);
    o.transform().setLocalRotation(yawRotation(yawDegrees));
    return o;
}

void paintRectangle(MeshBuilder& b, glm::vec2 centre, glm::vec2 half) {
    b.rectangle({centre.x, kPaintHeight, centre.y}, {half.x, 0, 0}, {0, 0, half.y}, {0, 1, 0});
}

}  // namespace

SceneObject& addParkingLot(SceneObject& parent, glm::vec3 centre, float yawDegrees, glm::vec2 size) {
    SceneObject& lot = placed(parent, "ParkingLot", centre, yawDegrees);
    lot.setTag("road");
    MeshBuilder slab;
    // The box spans y -0.10 to 0.02, sunk into the ground so that no gap shows under its edge. The
    // collider's top is also 0.02 (-0.08 + 0.1), so wheels rest on the visible surface.
    slab.box({0, kLotHeight * 0.5f - 0.05f, 0}, {size.x, kLotHeight + 0.1f, size.y});
    showStatic(lot, std::make_shared<const MeshData>(slab.take()), scenery_look::kAsphalt).castShadows = false;
    lot.addComponent<BoxCollider>(glm::vec3(size.x, 0.2f, size.y), glm::vec3(0, kLotHeight - 0.1f, 0));
    return lot;
}

SceneObject& paintBay(SceneObject& parent, glm::vec3 centre, float yawDegrees, float width, float length,
                      bool highlight) {
    SceneObject& bay = placed(parent, "BayPaint", centre, yawDegrees);
    MeshBuilder b;
    float hw = width * 0.5f, hl = length * 0.5f, t = kLineWidth * 0.5f;
    paintRectangle(b, {-hw - t, 0}, {t, hl});
    paintRectangle(b, {hw + t, 0}, {t, hl});
    // With t half a line's width, the side lines lie wholly outside the bay, which keeps its full
    // width clear. This line is 2t longer at each end to fill the corners, and only touches the
    // sides, without overlapping them.
    paintRectangle(b, {0, -hl - t}, {hw + 2 * t, t});
    auto& paint = showStatic(bay, std::make_shared<const MeshData>(b.take()),
                             highlight ? scenery_look::kBayPaint : scenery_look::kLinePaint);
    paint.castShadows = false;
    return bay;
}

SceneObject& paintArrow(SceneObject& parent, glm::vec3 centre, float yawDegrees, float length) {
    SceneObject& arrow = placed(parent, "ArrowPaint", centre, yawDegrees);
    MeshBuilder b;
    float shaft = length * 0.6f, head = length - shaft, w = length * 0.09f;
    paintRectangle(b, {0, length * 0.5f - shaft * 0.5f}, {w, shaft * 0.5f});
    glm::vec3 up(0, 1, 0);
    // For a length of 3 the shaft runs from z 1.5 to -0.3, where the head starts, and the tip is
    // at -1.5.
    float tipZ = -length * 0.5f, baseZ = tipZ + head;
    std::uint32_t tip = b.vertex({0, kPaintHeight, tipZ}, up);
    std::uint32_t left = b.vertex({-w * 3.0f, kPaintHeight, baseZ}, up);
    std::uint32_t right = b.vertex({w * 3.0f, kPaintHeight, baseZ}, up);
    b.triangle(tip, left, right, up);
    showStatic(arrow, std::make_shared<const MeshData>(b.take()), scenery_look::kLinePaint).castShadows = false;
    return arrow;
}

}  // namespace engine
