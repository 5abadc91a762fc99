#include "scenes/gameplay/Scenery.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ProvingGroundScene.h"

using engine::Material;
using engine::MeshDesc;
using engine::MeshShape;
using engine::SceneObject;

namespace scenery {

const Material Palette::asphalt{{0.20f, 0.21f, 0.23f, 1.0f}};
const Material Palette::deckSide{{0.55f, 0.55f, 0.58f, 1.0f}};
const Material Palette::grass{{0.33f, 0.55f, 0.27f, 1.0f}};
const Material Palette::concrete{{0.72f, 0.70f, 0.66f, 1.0f}};
const Material Palette::loopPaint{{0.90f, 0.36f, 0.14f, 1.0f}};
const Material Palette::linePaint{{0.96f, 0.96f, 0.92f, 1.0f}};
const Material Palette::kerb{{0.85f, 0.12f, 0.12f, 1.0f}};
const Material Palette::barrier{{0.92f, 0.92f, 0.90f, 1.0f}};
const Material Palette::cone{{1.0f, 0.45f, 0.05f, 1.0f}, {0.25f, 0.08f, 0.0f}};
const Material Palette::crate{{0.62f, 0.42f, 0.22f, 1.0f}};
const Material Palette::trunk{{0.40f, 0.26f, 0.14f, 1.0f}};
const Material Palette::leaves{{0.20f, 0.45f, 0.18f, 1.0f}};
const Material Palette::lampPost{{0.25f, 0.26f, 0.28f, 1.0f}};
const Material Palette::lampGlow{{1.0f, 0.92f, 0.7f, 1.0f}, {1.0f, 0.85f, 0.55f}};
const Material Palette::ring{{0.15f, 0.65f, 1.0f, 1.0f}, {0.05f, 0.2f, 0.35f}};
const Material Palette::ringPost{{0.30f, 0.32f, 0.36f, 1.0f}};
const Material Palette::bayGlow{{0.2f, 1.0f, 0.45f, 0.35f}, {0.1f, 0.6f, 0.25f}, true};
const Material Palette::arch{{0.95f, 0.80f, 0.10f, 1.0f}, {0.2f, 0.15f, 0.0f}};
const Material Palette::arrow{{1.0f, 0.95f, 0.3f, 1.0f}, {0.5f, 0.45f, 0.1f}, true};

namespace {

SceneObject& place(SceneObject& parent, const std::string& name, glm::vec3 at, float yaw) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(engine::yawRotation(yaw));
    return o;
}

engine::MeshRenderer& look(SceneObject& o, const MeshDesc& mesh, const Material& material) {
    return o.addComponent<engine::MeshRenderer>(mesh, material);
}

/// Looks exactly like what it collides as: the same generated triangles.
void solidMesh(SceneObject& o, const MeshDesc& mesh, const Material& material) {
    look(o, mesh, material);
    engine::MeshData data = engine::generateMesh(mesh);
    std::vector<glm::vec3> points;
    points.reserve(data.vertices.size());
    for (const auto& v : data.vertices) points.push_back(v.position);
    o.addComponent<engine::MeshCollider>(std::move(points), std::move(data.indices));
}

glm::vec3 ahead(float yaw) { return engine::yawRotation(yaw) * glm::vec3(0, 0, -1); }

}  // namespace

SceneObject& deck(SceneObject& parent, const std::string& name, glm::vec3 top, float yaw, float length,
                  float width) {
    constexpr float kThickness = 0.6f;
    SceneObject& o = place(parent, name, top, yaw);
    o.setTag("road");
    o.addComponent<engine::BoxCollider>(glm::vec3(width, kThickness, length), glm::vec3(0, -kThickness * 0.5f, 0));
    SceneObject& slab = place(o, "Slab", {0, -kThickness * 0.5f, 0}, 0.0f);
    look(slab, {MeshShape::Box, {width, kThickness, length}}, Palette::asphalt);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& kerb = place(o, side < 0 ? "KerbLeft" : "KerbRight", {side * (width * 0.5f - 0.25f), 0.01f, 0}, 0);
        look(kerb, {MeshShape::Box, {0.5f, 0.04f, length}}, Palette::kerb).castShadows = false;
    }
    SceneObject& line = place(o, "Line", {0, 0.01f, 0}, 0);
    look(line, {MeshShape::Box, {0.2f, 0.03f, length * 0.98f}}, Palette::linePaint).castShadows = false;
    return o;
}

SceneObject& ramp(SceneObject& parent, const std::string& name, glm::vec3 base, float yaw, float length,
                  float rise, float width, bool descending) {
    SceneObject& o = place(parent, name, base, descending ? yaw + 180.0f : yaw);
    o.setTag("road");
    solidMesh(o, {MeshShape::Ramp, {width, rise, length}}, Palette::concrete);
    return o;
}

glm::vec3 loop(SceneObject& parent, glm::vec3 entry, float yaw) {
    StuntLoop shape;
    // The loop's own axis is turned so that its way in runs along `yaw`.
    float loopYaw = yaw + shape.entryYawDegrees();
    SceneObject& holder = place(parent, "LoopAt", entry, loopYaw);
    addStuntLoop(holder, shape).setTag("road");
    return entry + engine::yawRotation(loopYaw) * shape.exit();
}

SceneObject& volume(SceneObject& parent, const std::string& name, const std::string& tag, glm::vec3 base, float yaw,
                    glm::vec3 size) {
    SceneObject& o = place(parent, name, base, yaw);
    o.setTag(tag);
    auto& box = o.addComponent<engine::BoxCollider>(size, glm::vec3(0, size.y * 0.5f, 0));
    box.isTrigger = true;
    return o;
}

SceneObject& arch(SceneObject& parent, glm::vec3 base, float yaw, float width) {
    SceneObject& o = place(parent, "FinishArch", base, yaw);
    const float height = 6.0f;
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& post = place(o, side < 0 ? "PostLeft" : "PostRight", {side * (width * 0.5f + 0.6f), height * 0.5f, 0}, 0);
        look(post, {MeshShape::Box, {0.8f, height, 0.8f}}, Palette::arch);
    }
    SceneObject& beam = place(o, "Banner", {0, height, 0}, 0);
    look(beam, {MeshShape::Box, {width + 2.0f, 1.4f, 0.6f}}, Palette::arch);
    SceneObject& checker = place(o, "Checker", {0, 0.02f, 0}, 0);
    look(checker, {MeshShape::Box, {width, 0.03f, 1.2f}}, Palette::linePaint).castShadows = false;
    return o;
}

SceneObject& barrier(SceneObject& parent, const std::string& name, const std::string& tag, glm::vec3 base,
                     float yaw, float length, float height) {
    SceneObject& o = place(parent, name, base, yaw);
    o.setTag(tag);
    glm::vec3 size{0.5f, height, length};
    o.addComponent<engine::BoxCollider>(size, glm::vec3(0, height * 0.5f, 0));
    SceneObject& wall = place(o, "Wall", {0, height * 0.5f, 0}, 0);
    look(wall, {MeshShape::Box, size}, Palette::barrier);
    SceneObject& stripe = place(o, "Stripe", {0, height * 0.8f, 0}, 0);
    look(stripe, {MeshShape::Box, {0.52f, height * 0.15f, length}}, Palette::kerb).castShadows = false;
    return o;
}

SceneObject& cone(SceneObject& parent, const std::string& name, const std::string& tag, glm::vec3 base) {
    SceneObject& o = place(parent, name, base, 0);
    o.setTag(tag);
    o.addComponent<engine::BoxCollider>(glm::vec3(0.5f, 0.8f, 0.5f), glm::vec3(0, 0.4f, 0));
    SceneObject& body = place(o, "Cone", {0, 0.4f, 0}, 0);
    MeshDesc shape{MeshShape::Cone, {1, 0.8f, 1}, 0.28f};
    shape.segments = 16;
    look(body, shape, Palette::cone);
    return o;
}

SceneObject& crate(SceneObject& parent, const std::string& name, const std::string& tag, glm::vec3 base, float yaw) {
    SceneObject& o = place(parent, name, base, yaw);
    o.setTag(tag);
    o.addComponent<engine::BoxCollider>(glm::vec3(1.2f), glm::vec3(0, 0.6f, 0));
    look(place(o, "Box", {0, 0.6f, 0}, 0), {MeshShape::Box, glm::vec3(1.2f)}, Palette::crate);
    return o;
}

SceneObject& lamp(SceneObject& parent, const std::string& name, glm::vec3 base, float yaw) {
    SceneObject& o = place(parent, name, base, yaw);
    MeshDesc post{MeshShape::Cylinder, {1, 6.0f, 1}, 0.12f};
    post.segments = 12;
    look(place(o, "Post", {0, 3.0f, 0}, 0), post, Palette::lampPost);
    look(place(o, "Arm", {0, 6.0f, -0.7f}, 0), {MeshShape::Box, {0.15f, 0.15f, 1.5f}}, Palette::lampPost);
    look(place(o, "Glow", {0, 5.85f, -1.3f}, 0), {MeshShape::Box, {0.5f, 0.15f, 0.5f}}, Palette::lampGlow)
        .castShadows = false;
    return o;
}

SceneObject& tree(SceneObject& parent, const std::string& name, glm::vec3 base) {
    SceneObject& o = place(parent, name, base, 0);
    MeshDesc trunkShape{MeshShape::Cylinder, {1, 2.4f, 1}, 0.25f};
    trunkShape.segments = 10;
    look(place(o, "Trunk", {0, 1.2f, 0}, 0), trunkShape, Palette::trunk);
    MeshDesc crown{MeshShape::Cone, {1, 4.5f, 1}, 1.8f};
    crown.segments = 12;
    look(place(o, "Crown", {0, 4.4f, 0}, 0), crown, Palette::leaves);
    return o;
}

SceneObject& ground(SceneObject& parent, const std::string& name, glm::vec3 top, glm::vec2 size, const Material& material) {
    SceneObject& o = place(parent, name, top, 0);
    o.setTag("road");
    o.addComponent<engine::BoxCollider>(glm::vec3(size.x, 1.0f, size.y), glm::vec3(0, -0.5f, 0));
    look(o, {MeshShape::Plane, {size.x, 0.0f, size.y}}, material).castShadows = false;
    return o;
}

SceneObject& ring(SceneObject& parent, const std::string& name, glm::vec3 base, float yaw) {
    constexpr float kRadius = 3.2f;
    SceneObject& o = place(parent, name, base, yaw);
    o.setTag("checkpoint");
    auto& gate = o.addComponent<engine::BoxCollider>(glm::vec3(5.6f, 4.0f, 1.0f), glm::vec3(0, 2.0f, 0));
    gate.isTrigger = true;
    MeshDesc torus{MeshShape::Ring, {1, 1, 1}, kRadius, 0.35f};
    torus.segments = 40;
    look(place(o, "Hoop", {0, kRadius + 0.3f, 0}, 0), torus, Palette::ring);
    for (float side : {-1.0f, 1.0f})
        look(place(o, side < 0 ? "FootLeft" : "FootRight", {side * 2.4f, 0.15f, 0}, 0),
             {MeshShape::Box, {0.5f, 0.3f, 0.9f}}, Palette::ringPost);
    return o;
}

void paint(SceneObject& parent, const std::string& name, glm::vec3 from, float yaw, float length, float width,
           const Material& material) {
    SceneObject& strip = place(parent, name, from + ahead(yaw) * (length * 0.5f) + glm::vec3(0, 0.015f, 0), yaw);
    look(strip, {MeshShape::Box, {width, 0.02f, length}}, material).castShadows = false;
}

}  // namespace scenery
