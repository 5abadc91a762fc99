#include "platform/scenery/SceneryProps.h"

#include <array>
#include <memory>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"

namespace engine {

namespace {

using Mesh = std::shared_ptr<const MeshData>;
namespace look = scenery_look;

Mesh share(MeshBuilder& b) {
    return std::make_shared<const MeshData>(b.take());
}

glm::mat4 at(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

MeshData shape(MeshShape kind, glm::vec3 size, float radius = 0.5f, int segments = 16, float thickness = 0.2f) {
    MeshDesc d;
    d.shape = kind;
    d.size = size;
    d.radius = radius;
    d.segments = segments;
    d.thickness = thickness;
    return generateMesh(d);
}

/// A cross-section (x across, y up) extruded along Z over `length`, with end caps of its bounding box
/// left open: props are seen from the side and stand in rows.
MeshData extrude(const std::vector<glm::vec2>& outline, float length) {
    MeshBuilder b;
    float half = length * 0.5f;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        glm::vec2 from = outline[i], to = outline[i + 1], d = to - from;
        glm::vec3 normal(-d.y, d.x, 0.0f);
        b.grid(1, 1, [&](int c, int r) {
            glm::vec2 p = c == 0 ? from : to;
            return MeshVertex{{p.x, p.y, r == 0 ? -half : half}, normal, {p.x + p.y, r == 0 ? -half : half}};
        });
    }
    // Ends: a fan from the outline's centre.
    glm::vec2 mid(0.0f);
    for (glm::vec2 p : outline) mid += p;
    mid /= static_cast<float>(outline.size());
    for (float s : {-1.0f, 1.0f}) {
        glm::vec3 facing(0, 0, s);
        std::uint32_t centre = b.vertex({mid.x, mid.y, s * half}, facing);
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            std::uint32_t a = b.vertex({outline[i].x, outline[i].y, s * half}, facing);
            std::uint32_t c = b.vertex({outline[i + 1].x, outline[i + 1].y, s * half}, facing);
            b.triangle(centre, a, c, facing);
        }
    }
    return b.take();
}

const Mesh& coneBody() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.append(shape(MeshShape::Cone, {0, 0.5f, 0}, 0.16f, 20), at({0, 0.29f, 0}));
        return share(b);
    }();
    return mesh;
}

const Mesh& coneBase() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.box({0, 0.02f, 0}, {0.4f, 0.04f, 0.4f});
        return share(b);
    }();
    return mesh;
}

const Mesh& coneBand() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.append(shape(MeshShape::Cylinder, {0, 0.07f, 0}, 0.105f, 20), at({0, 0.34f, 0}));
        return share(b);
    }();
    return mesh;
}

MeshData barrierMesh(float length) {
    // Left foot up and over to the right foot, so the outward side is to the left of the way round.
    return extrude({{-0.3f, 0.0f}, {-0.3f, 0.08f}, {-0.18f, 0.3f}, {-0.1f, 0.85f}, {0.1f, 0.85f},
                    {0.18f, 0.3f}, {0.3f, 0.08f}, {0.3f, 0.0f}},
                   length);
}

MeshData tyreStack(float length, bool bands) {
    MeshBuilder b;
    int columns = std::max(1, static_cast<int>(length / 0.62f));
    float start = -0.31f * static_cast<float>(columns - 1);
    for (int c = 0; c < columns; ++c)
        for (int row = 0; row < 3; ++row) {
            float y = 0.12f + 0.24f * static_cast<float>(row);
            glm::vec3 centre(0.0f, y, start + 0.62f * static_cast<float>(c));
            if (bands)
                b.append(shape(MeshShape::Cylinder, {0, 0.06f, 0}, 0.315f, 18), at(centre));
            else
                b.append(shape(MeshShape::Ring, {}, 0.22f, 18, 0.2f),
                         at(centre) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
        }
    return b.take();
}

const Mesh& lampPole() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.append(shape(MeshShape::Cylinder, {0, 6.0f, 0}, 0.08f, 12), at({0, 3.0f, 0}));
        b.append(shape(MeshShape::Cylinder, {0, 0.5f, 0}, 0.16f, 12), at({0, 0.25f, 0}));
        b.box({0, 5.95f, -0.7f}, {0.1f, 0.1f, 1.5f});
        b.box({0, 5.9f, -1.4f}, {0.35f, 0.14f, 0.6f});
        return share(b);
    }();
    return mesh;
}

const Mesh& lampGlass() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.box({0, 5.8f, -1.4f}, {0.28f, 0.06f, 0.5f});
        return share(b);
    }();
    return mesh;
}

MeshData treeCrown(float height) {
    MeshBuilder b;
    float s = height / 6.0f;
    b.append(shape(MeshShape::Sphere, {}, 1.7f * s, 12), at({0, 3.6f * s, 0}, {1.0f, 0.9f, 1.0f}));
    b.append(shape(MeshShape::Sphere, {}, 1.3f * s, 12), at({0.7f * s, 4.6f * s, 0.3f * s}));
    b.append(shape(MeshShape::Sphere, {}, 1.1f * s, 12), at({-0.6f * s, 5.0f * s, -0.4f * s}));
    return b.take();
}

MeshData treeTrunk(float height) {
    MeshBuilder b;
    float s = height / 6.0f;
    b.append(shape(MeshShape::Cone, {0, 4.0f * s, 0}, 0.22f * s, 10), at({0, 2.0f * s, 0}));
    return b.take();
}

const Mesh& bushMesh() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        b.append(shape(MeshShape::Sphere, {}, 0.6f, 10), at({0, 0.4f, 0}, {1.2f, 0.8f, 1.0f}));
        b.append(shape(MeshShape::Sphere, {}, 0.45f, 10), at({0.5f, 0.35f, 0.2f}));
        b.append(shape(MeshShape::Sphere, {}, 0.4f, 10), at({-0.45f, 0.3f, -0.15f}));
        return share(b);
    }();
    return mesh;
}

void addBox(SceneObject& object, glm::vec3 size, glm::vec3 centre) {
    object.addComponent<BoxCollider>(size, centre);
}

glm::vec3 orDefault(glm::vec3 size, glm::vec3 fallback) {
    return {size.x > 0.0f ? size.x : fallback.x, size.y > 0.0f ? size.y : fallback.y,
            size.z > 0.0f ? size.z : fallback.z};
}

void buildBuilding(SceneObject& o, glm::vec3 size) {
    MeshBuilder walls;
    walls.box({0, size.y * 0.5f, 0}, size);
    showStatic(o, share(walls), look::kWallPaint);
    MeshBuilder roof;
    roof.box({0, size.y + 0.15f, 0}, {size.x + 0.4f, 0.3f, size.z + 0.4f});
    showStatic(o, share(roof), look::kRoof);
    // A band of windows on every side at one storey's height.
    MeshBuilder glass;
    for (float y = 1.6f; y + 1.0f < size.y; y += 2.6f) {
        for (float s : {-1.0f, 1.0f}) {
            for (float x = -size.x * 0.5f + 1.5f; x < size.x * 0.5f - 1.0f; x += 2.5f)
                glass.box({x + 0.6f, y, s * (size.z * 0.5f + 0.02f)}, {1.2f, 1.1f, 0.06f});
            for (float z = -size.z * 0.5f + 1.5f; z < size.z * 0.5f - 1.0f; z += 2.5f)
                glass.box({s * (size.x * 0.5f + 0.02f), y, z + 0.6f}, {0.06f, 1.1f, 1.2f});
        }
    }
    if (!glass.empty()) showStatic(o, share(glass), look::kWindow);
    addBox(o, size, {0, size.y * 0.5f, 0});
}

}  // namespace

std::optional<PropKind> propKindByName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PropKind>, 8> kNames{{
        {"cone", PropKind::Cone},
        {"barrier", PropKind::Barrier},
        {"tyrewall", PropKind::TyreWall},
        {"lamppost", PropKind::LampPost},
        {"tree", PropKind::Tree},
        {"bush", PropKind::Bush},
        {"building", PropKind::Building},
        {"wall", PropKind::Wall},
    }};
    for (const auto& [text, kind] : kNames)
        if (text == name) return kind;
    return std::nullopt;
}

SceneObject& addProp(SceneObject& parent, const PropPlacement& prop) {
    static constexpr std::array<const char*, 8> kNames{"Cone", "Barrier", "TyreWall", "LampPost",
                                                       "Tree", "Bush",    "Building", "Wall"};
    SceneObject& o = parent.createChild(kNames[static_cast<std::size_t>(prop.kind)]);
    o.transform().setLocalPosition(prop.position);
    o.transform().setLocalRotation(yawRotation(prop.yawDegrees));
    switch (prop.kind) {
        case PropKind::Cone:
            o.setTag("hurdle");
            showStatic(o, coneBody(), look::kConeOrange);
            showStatic(o, coneBand(), look::kReflective);
            showStatic(o, coneBase(), look::kRubber);
            addBox(o, {0.36f, 0.55f, 0.36f}, {0, 0.275f, 0});
            break;
        case PropKind::Barrier: {
            float length = orDefault(prop.size, {3.0f, 0, 0}).x;
            o.setTag("hurdle");
            showStatic(o, std::make_shared<const MeshData>(barrierMesh(length)), look::kConcrete);
            addBox(o, {0.6f, 0.85f, length}, {0, 0.425f, 0});
            break;
        }
        case PropKind::TyreWall: {
            float length = orDefault(prop.size, {2.4f, 0, 0}).x;
            o.setTag("hurdle");
            showStatic(o, std::make_shared<const MeshData>(tyreStack(length, false)), look::kRubber);
            showStatic(o, std::make_shared<const MeshData>(tyreStack(length, true)), look::kTyreBand)
                .castShadows = false;
            addBox(o, {0.64f, 0.72f, length}, {0, 0.36f, 0});
            break;
        }
        case PropKind::LampPost: {
            showStatic(o, lampPole(), look::kPole);
            showStatic(o, lampGlass(), look::kLampGlow).castShadows = false;
            addBox(o, {0.32f, 6.0f, 0.32f}, {0, 3.0f, 0});
            SceneObject& light = o.createChild("Light");
            light.transform().setLocalPosition({0, 5.6f, -1.4f});
            light.addComponent<PointLight>();
            break;
        }
        case PropKind::Tree: {
            float height = orDefault(prop.size, {0, 6.0f, 0}).y;
            showStatic(o, std::make_shared<const MeshData>(treeTrunk(height)), look::kBark);
            showStatic(o, std::make_shared<const MeshData>(treeCrown(height)), look::kLeaves);
            addBox(o, {0.5f, height * 0.6f, 0.5f}, {0, height * 0.3f, 0});
            break;
        }
        case PropKind::Bush:
            showStatic(o, bushMesh(), look::kLeavesDark);
            break;
        case PropKind::Building:
            buildBuilding(o, orDefault(prop.size, {12.0f, 5.0f, 8.0f}));
            break;
        case PropKind::Wall: {
            glm::vec3 size = orDefault(prop.size, {6.0f, 1.2f, 0.3f});
            MeshBuilder wall;
            wall.box({0, size.y * 0.5f, 0}, size);
            wall.box({0, size.y + 0.05f, 0}, {size.x + 0.1f, 0.1f, size.z + 0.1f});
            showStatic(o, share(wall), look::kWallPaint);
            addBox(o, size, {0, size.y * 0.5f, 0});
            break;
        }
    }
    return o;
}

}  // namespace engine
