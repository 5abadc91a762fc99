/*
 * Lays a stunt course, its roadside, a parking lot and planting as scene objects, plus separate
 * calls for ground, sun and woods. build makes four roots with one shared position and turn and
 * hands each to a helper, so the helpers work in the course's own coordinates and never see the
 * world origin or yaw. The road comes from a chain of pieces, whereas everything beside it stands
 * at fixed coordinates that must be kept in step with that chain by hand. Random-looking placement
 * is computed from an index and a salt, with no stored state, so call order does not affect it.
 */
#include "scenes/SceneryCourse.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenery/CourseMarkers.h"
#include "platform/scenery/ParkingLot.h"
#include "platform/scenery/RoadBuilder.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SceneryProps.h"
#include "platform/scenery/SolidMesh.h"

using engine::PropKind;
using engine::RoadPiece;
using engine::RoadPieceKind;
using engine::SceneObject;

namespace {

SceneObject& root(engine::Scene& scene, const char* name, glm::vec3 at, float yaw) {
    SceneObject& o = scene.createObject(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(engine::yawRotation(yaw));
    return o;
}

// The default length of 20 also goes into pieces that name none, such as curves and the loop.
// Fields not set here keep RoadPiece's own defaults.
RoadPiece road(RoadPieceKind kind, float length = 20.0f) {
    RoadPiece p;
    p.kind = kind;
    p.length = length;
    return p;
}

// A negative angle bends right. One switch sets both kerbs and barriers, so a kerbed bend is also
// a fenced one.
RoadPiece curve(float radius, float angle, bool kerbs) {
    RoadPiece p = road(RoadPieceKind::Curve);
    p.radius = radius;
    p.angleDegrees = angle;
    p.kerbs = kerbs;
    p.barriers = kerbs;
    return p;
}

// The rise is signed: the hill in addCourse is a Ramp of 3 followed by a Ramp of -3, which brings
// the road back to its earlier height.
RoadPiece sloped(RoadPieceKind kind, float length, float rise) {
    RoadPiece p = road(kind, length);
    p.rise = rise;
    return p;
}

/// A small deterministic scatter, so the scenery looks the same in every run.
float scatter(std::uint32_t i, std::uint32_t salt) {
    // Adding 1 keeps index 0 from cancelling the first product. Overflow is intended and well
    // defined for unsigned values. Different salts give one index several differing values, for
    // instance a tree's angle, distance, yaw and height.
    std::uint32_t h = (i + 1u) * 2654435761u ^ salt * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The low 16 bits become a value from 0 to 1, both ends included.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// Out along -Z past lamps, a kerbed right-hander, a jump, another right-hander into the loop, and back
/// round to the finish.
void addCourse(SceneObject& course) {
    // The road starts at z = 60 and the 50 m straight runs along -Z to z = 10, so
    // SceneryCourse::kStart at z = 40 lies on it, 20 m in.
    engine::RoadBuilder builder(course, {{0, 0, 60}, 0.0f, 0.0f});
    builder.add(road(RoadPieceKind::Straight, 50));
    builder.add(curve(28, -90, true));
    RoadPiece fenced = road(RoadPieceKind::Straight, 20);
    fenced.barriers = true;
    builder.add(fenced);
    // Kicker, gap and landing belong together in this order, with the same rise of 2 on both sides
    // of the 14 m gap.
    builder.add(sloped(RoadPieceKind::Kicker, 12, 2));
    builder.add(road(RoadPieceKind::Gap, 14));
    builder.add(sloped(RoadPieceKind::Landing, 16, 2));
    builder.add(road(RoadPieceKind::Straight, 30));
    builder.add(curve(28, -90, true));
    builder.add(road(RoadPieceKind::Straight, 40));
    builder.add(road(RoadPieceKind::Loop));
    builder.add(road(RoadPieceKind::Straight, 30));
    builder.add(sloped(RoadPieceKind::Ramp, 30, 3));
    builder.add(sloped(RoadPieceKind::Ramp, 30, -3));
    builder.add(curve(30, -90, true));
    engine::RoadEnd end = builder.end();
    // Yaw 0 faces -Z, so turning that vector by the end's yaw gives the driving direction. The
    // arch then stands 5 m before the road's end, not on its edge.
    glm::vec3 ahead = engine::yawRotation(end.yawDegrees) * glm::vec3(0, 0, -1);
    engine::addFinishArch(course, end.position - ahead * 5.0f, end.yawDegrees, 9.0f);
}

void addRoadside(SceneObject& side) {
    // Street lamps both sides of the start straight, facing the road.
    for (int i = 0; i < 4; ++i) {
        // The left lamps stand at z = 50, 34, 18 and 2, the right ones 8 m further on at 42, 26,
        // 10 and -6, so the two sides alternate.
        float z = 50.0f - 16.0f * static_cast<float>(i);
        engine::addProp(side, {PropKind::LampPost, {-6.0f, 0, z}, -90.0f, {}});
        engine::addProp(side, {PropKind::LampPost, {6.0f, 0, z - 8.0f}, 90.0f, {}});
    }
    engine::addCheckpointGate(side, {0, 0, 20}, 0.0f, 9.0f);
    engine::addCheckpointRing(side, {0, 0, -6}, 0.0f, 3.2f);
    // Cones in a slalom line beside the straight, a tyre wall at the first bend's outside.
    for (int i = 0; i < 6; ++i)
        engine::addProp(side, {PropKind::Cone, {9.5f + (i % 2) * 1.5f, 0, 46.0f - 4.0f * static_cast<float>(i)}, 0.0f, {}});
    // Step and yaw go together: moving 2.6 in x for every 1.2 in z runs about 65 degrees off the Z
    // axis, the same as the yaw. Change one and the other must follow.
    for (int i = 0; i < 5; ++i)
        engine::addProp(side, {PropKind::TyreWall, {-12.0f - 2.6f * static_cast<float>(i), 0, -12.0f - 1.2f * static_cast<float>(i)}, 65.0f, {}});
    for (int i = 0; i < 4; ++i)
        engine::addProp(side, {PropKind::Barrier, {10.5f, 0, 12.0f - 3.1f * static_cast<float>(i)}, 0.0f, {}});
}

void addParking(SceneObject& lot) {
    // Everything below is offset from this point, so moving kParkingLot moves the whole lot with
    // its bays, buildings and lamps.
    glm::vec3 at = SceneryCourse::kParkingLot;
    engine::addParkingLot(lot, at, 0.0f, {34.0f, 26.0f});
    for (int i = 0; i < 7; ++i) {
        // Seven bays 4 m apart run from x = -46 to -22, centred on the lot's x of -34. Only the
        // middle one, i = 3, is painted with the last flag set.
        float x = at.x - 12.0f + 4.0f * static_cast<float>(i);
        engine::paintBay(lot, {x, 0, at.z - 8.0f}, 0.0f, 3.0f, 6.0f, i == 3);
    }
    engine::paintArrow(lot, {at.x - 6.0f, 0, at.z + 4.0f}, -90.0f);
    engine::paintArrow(lot, {at.x + 6.0f, 0, at.z + 4.0f}, -90.0f);
    // With its centre 20 m back and a depth of 8, the building's front is 16 m from the lot's
    // centre, outside the lot's half depth of 13.
    engine::addProp(lot, {PropKind::Building, {at.x - 4.0f, 0, at.z - 20.0f}, 0.0f, {16.0f, 5.0f, 8.0f}});
    engine::addProp(lot, {PropKind::Building, {at.x - 24.0f, 0, at.z - 4.0f}, 90.0f, {12.0f, 4.0f, 7.0f}});
    for (int i = 0; i < 3; ++i)
        engine::addProp(lot, {PropKind::Wall, {at.x - 13.5f + 6.2f * static_cast<float>(i), 0, at.z + 13.6f}, 0.0f, {}});
    for (int i = 0; i < 2; ++i)
        engine::addProp(lot, {PropKind::LampPost, {at.x - 10.0f + 20.0f * static_cast<float>(i), 0, at.z + 2.0f}, 0.0f, {}});
}

void addGreenery(SceneObject& green) {
    // One plant every 6 m from z = 56 to -22, between 14 and 20 m left of the centre line. Indices
    // 0, 3, 6, 9 and 12 become trees, the other nine bushes.
    for (std::uint32_t i = 0; i < 14; ++i) {
        glm::vec3 at(-14.0f - scatter(i, 5) * 6.0f, 0.0f, 56.0f - 6.0f * static_cast<float>(i));
        engine::addProp(green, {i % 3 == 0 ? PropKind::Tree : PropKind::Bush, at, scatter(i, 6) * 360.0f,
                                {0, 5.5f, 0}});
    }
}

}  // namespace

// Ground and sun are not included; the caller adds them through layGround and addSun.
void SceneryCourse::build(engine::Scene& scene, glm::vec3 origin, float yawDegrees) {
    addCourse(root(scene, "Course", origin, yawDegrees));
    addRoadside(root(scene, "Roadside", origin, yawDegrees));
    addParking(root(scene, "Parking", origin, yawDegrees));
    addGreenery(root(scene, "Greenery", origin, yawDegrees));
}

SceneObject& SceneryCourse::layGround(engine::Scene& scene, float size) {
    SceneObject& ground = root(scene, "Ground", glm::vec3(0.0f), 0.0f);
    ground.setTag("road");
    engine::MeshDesc plane;
    plane.shape = engine::MeshShape::Plane;
    plane.size = {size, 0.0f, size};
    engine::showStatic(ground, plane, engine::scenery_look::kGrass).castShadows = false;
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, level with the
    // visible plane.
    ground.addComponent<engine::BoxCollider>(glm::vec3(size, 1.0f, size), glm::vec3(0, -0.5f, 0));
    return ground;
}

SceneObject& SceneryCourse::addSun(engine::Scene& scene, const std::string& lighting) {
    SceneObject& sun = root(scene, "Sun", {0, 50, 0}, 0.0f);
    sun.addComponent<engine::DirectionalLight>();
    // A headless run may have no settings service; the sun still gets its place and colour.
    engine::RenderSettings fallback;
    // Without the service the preset writes its settings into the local fallback, which is dropped
    // on return; only what it does to the sun remains.
    auto* settings = scene.engine().find<engine::RenderSettings>();
    engine::LightingPreset::byName(lighting).applyTo(settings ? *settings : fallback, &sun);
    return sun;
}

// The trees count must not be negative, as the cast to unsigned would turn -1 into over four
// billion trees. Nothing tests for the road, so inner has to be large enough to clear it.
void SceneryCourse::plantWoods(engine::Scene& scene, glm::vec3 centre, float inner, float outer, int trees) {
    SceneObject& woods = root(scene, "Woods", centre, 0.0f);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(trees); ++i) {
        float angle = scatter(i, 1) * 6.2832f;
        // Distance is spread evenly along the radius: a scatter of 0.5 between 95 and 215 gives
        // 155. As outer rings have more area, trees stand closer together near the inner edge.
        float distance = inner + scatter(i, 2) * (outer - inner);
        glm::vec3 at(std::cos(angle) * distance, 0.0f, std::sin(angle) * distance);
        engine::addProp(woods, {PropKind::Tree, at, scatter(i, 3) * 360.0f, {0, 5.0f + scatter(i, 4) * 4.0f, 0}});
    }
}
