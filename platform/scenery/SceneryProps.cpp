#include "platform/scenery/SceneryProps.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Lathe.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/SurfaceGap.h"
#include "platform/scenery/LobeCluster.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"
#include "platform/scenery/TyreStack.h"

namespace engine {

namespace {

using Mesh = std::shared_ptr<const MeshData>;
namespace look = scenery_look;

Mesh share(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

Mesh share(MeshBuilder& b) {
    return share(b.take());
}

/// A cross-section (x across, y up) extruded along Z over `length`, with end caps of its bounding box
/// left open: props are seen from the side and stand in rows.
MeshData extrude(const std::vector<glm::vec2>& outline, float length) {
    MeshBuilder b;
    float half = length * 0.5f;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        glm::vec2 from = outline[i], to = outline[i + 1], d = to - from;
        // The normal is to the left of the segment's direction, so the outline must run clockwise
        // as seen from +Z. Reversed, the faces would point inwards.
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

/// A straight-sided round part from `bottom` to `top` (radius, height), without its bottom: props stand
/// on the ground or on another part.
MeshData round(glm::vec2 bottom, glm::vec2 top, int around, bool capped) {
    glm::vec2 side = top - bottom;
    // Turns the side a quarter so that it points outwards, provided top is above bottom: an
    // upright side (0, h) gives (1, 0), and the cone's (-0.16, 0.5) leans slightly up. The two
    // ends must differ, or there is nothing to normalise.
    glm::vec2 normal = glm::normalize(glm::vec2(side.y, -side.x));
    std::array<ProfilePoint, 2> profile{ProfilePoint{bottom.x, bottom.y, normal}, ProfilePoint{top.x, top.y, normal}};
    MeshBuilder b;
    b.append(lathe(profile, around), glm::mat4(1.0f));
    // A part that ends in a point has no top to close. The disc takes the same number of sides, so
    // its rim meets the wall's.
    if (capped && top.x > 0.0f) b.disc(top.y, top.x, around, 1.0f);
    return b.take();
}

/// The same round part in `fine` and `coarse` sides, and the gap between them.
TwinnedMesh roundTwins(glm::vec2 bottom, glm::vec2 top, bool capped, int fine, int coarse) {
    return TwinnedMesh::measured(round(bottom, top, fine, capped), round(bottom, top, coarse, capped));
}

// Cones are seen close by the road: twelve sides, six far away.
const TwinnedMesh& coneBody() {
    // Starts at 0.04, the top of the base box, and narrows to a point at 0.54.
    static const TwinnedMesh mesh = roundTwins({0.16f, 0.04f}, {0.0f, 0.54f}, false, 12, 6);
    return mesh;
}

const TwinnedMesh& coneBand() {
    // Wider than the cone it circles: at 0.305 the cone's radius is about 0.075 against the band's
    // 0.105. The cap closes the ring between them, and the cone comes up through it.
    static const TwinnedMesh mesh = roundTwins({0.105f, 0.305f}, {0.105f, 0.375f}, true, 12, 6);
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

MeshData barrierMesh(float length) {
    // Left foot up and over to the right foot, so the outward side is to the left of the way round.
    return extrude({{-0.3f, 0.0f}, {-0.3f, 0.08f}, {-0.18f, 0.3f}, {-0.1f, 0.85f}, {0.1f, 0.85f},
                    {0.18f, 0.3f}, {0.3f, 0.08f}, {0.3f, 0.0f}},
                   length);
}

/// A tyre wall's rubber and bands; the gap is measured once on a wall of the default length, whose
/// columns and ends are like every other wall's.
std::pair<TwinnedMesh, TwinnedMesh> tyreWall(float length) {
    static const std::array<TwinGap, 2> gaps{
        TwinGap::measuredLater([] { return surfaceGap(TyreStack::near(2.4f).rubber, TyreStack::far(2.4f).rubber); }),
        TwinGap::measuredLater([] { return surfaceGap(TyreStack::near(2.4f).band, TyreStack::far(2.4f).band); })};
    TyreStack near = TyreStack::near(length), far = TyreStack::far(length);
    return {TwinnedMesh{share(std::move(near.rubber)), {share(std::move(far.rubber)), gaps[0]}},
            TwinnedMesh{share(std::move(near.band)), {share(std::move(far.band)), gaps[1]}}};
}

MeshData lampPoleMesh(int around) {
    MeshBuilder b;
    // The pole stands on the wider foot built next, whose cap covers the ledge around it.
    b.append(round({0.08f, 0.5f}, {0.08f, 6.0f}, around, true), glm::mat4(1.0f));
    b.append(round({0.16f, 0.0f}, {0.16f, 0.5f}, around, true), glm::mat4(1.0f));
    // The arm reaches from just behind the pole to z = -1.45, and the lamp head is centred on z =
    // -1.4, so a post lights the side its -Z faces.
    b.box({0, 5.95f, -0.7f}, {0.1f, 0.1f, 1.5f});
    b.box({0, 5.9f, -1.4f}, {0.35f, 0.14f, 0.6f});
    return b.take();
}

const TwinnedMesh& lampPole() {
    // Only the round parts lose sides in the far mesh; arm and head are the same boxes in both.
    static const TwinnedMesh mesh = TwinnedMesh::measured(lampPoleMesh(8), lampPoleMesh(4));
    return mesh;
}

const Mesh& lampGlass() {
    static const Mesh mesh = [] {
        MeshBuilder b;
        // A mesh of its own because it takes a glowing material and casts no shadow. Its top,
        // 5.83, meets the underside of the lamp head.
        b.box({0, 5.8f, -1.4f}, {0.28f, 0.06f, 0.5f});
        return share(b);
    }();
    return mesh;
}

// Foliage: lobes of twenty triangles split once near by, and unsplit far away.
constexpr int kNearLobes = 1;
constexpr int kFarLobes = 0;

TwinnedMesh lobes(std::span<const Lobe> cluster) {
    // The gap comes from lobeClusterGap, which compares lobes and not whole surfaces, since the
    // two clusters leave out different hidden triangles. The subdivisions passed to it must be
    // those of the two meshes.
    return {share(lobeCluster(cluster, kNearLobes)),
            CoarseTwin{share(lobeCluster(cluster, kFarLobes)), lobeClusterGap(cluster, kNearLobes, kFarLobes)}};
}

/// A 6 m tree's crown, which taller and shorter ones are grown from.
const TwinnedMesh& treeCrown() {
    static const TwinnedMesh mesh = [] {
        // The lobes reach from about 2.07 to 6.1 m. The lowest spans 2.07 to 5.13 on the trunk's
        // axis, which is what hides the trunk's tip at 4 m; lower or shrink it with care.
        const std::array<Lobe, 3> crown{{{{0, 3.6f, 0}, {1.7f, 1.53f, 1.7f}},
                                         {{0.7f, 4.6f, 0.3f}, glm::vec3(1.3f)},
                                         {{-0.6f, 5.0f, -0.4f}, glm::vec3(1.1f)}}};
        return lobes(crown);
    }();
    return mesh;
}

/// Its trunk runs up into the crown, where its tip is hidden.
const TwinnedMesh& treeTrunk() {
    static const TwinnedMesh mesh = roundTwins({0.22f, 0.0f}, {0.0f, 4.0f}, false, 6, 3);
    return mesh;
}

const TwinnedMesh& bushMesh() {
    static const TwinnedMesh mesh = [] {
        // Each lobe dips 8 to 10 cm below the ground, so the bush meets it without a gap, and
        // lobeCluster drops the triangles that lie wholly out of sight.
        const std::array<Lobe, 3> bush{{{{0, 0.4f, 0}, {0.72f, 0.48f, 0.6f}},
                                        {{0.5f, 0.35f, 0.2f}, glm::vec3(0.45f)},
                                        {{-0.45f, 0.3f, -0.15f}, glm::vec3(0.4f)}}};
        return lobes(bush);
    }();
    return mesh;
}

void addBox(SceneObject& object, glm::vec3 size, glm::vec3 centre) {
    object.addComponent<BoxCollider>(size, centre);
}

// Chosen per component: a zero or negative one takes the fallback while the others stand. A
// building of size (20, 0, 0) becomes 20 by 5 by 8.
glm::vec3 orDefault(glm::vec3 size, glm::vec3 fallback) {
    return {size.x > 0.0f ? size.x : fallback.x, size.y > 0.0f ? size.y : fallback.y,
            size.z > 0.0f ? size.z : fallback.z};
}

void buildBuilding(SceneObject& o, glm::vec3 size) {
    MeshBuilder walls;
    walls.box({0, size.y * 0.5f, 0}, size);
    showStatic(o, share(walls), look::kWallPaint);
    MeshBuilder roof;
    // Rests on the walls and overhangs them by 20 cm on each side.
    roof.box({0, size.y + 0.15f, 0}, {size.x + 0.4f, 0.3f, size.z + 0.4f});
    showStatic(o, share(roof), look::kRoof);
    // A band of windows on every side at one storey's height.
    MeshBuilder glass;
    // y is a row's middle, and a row needs a metre of wall above that. A 5 m building gets one
    // row, at 1.6; a 9 m one gets three, at 1.6, 4.2 and 6.8.
    for (float y = 1.6f; y + 1.0f < size.y; y += 2.6f) {
        for (float s : {-1.0f, 1.0f}) {
            // x is a pane's left edge, hence the 0.6 added for its middle. A 12 m side gets four,
            // starting at -4.5, -2, 0.5 and 3. Panes stand 5 cm proud of the wall and sink 1 cm
            // into it, so the two surfaces never coincide.
            for (float x = -size.x * 0.5f + 1.5f; x < size.x * 0.5f - 1.0f; x += 2.5f)
                glass.box({x + 0.6f, y, s * (size.z * 0.5f + 0.02f)}, {1.2f, 1.1f, 0.06f});
            for (float z = -size.z * 0.5f + 1.5f; z < size.z * 0.5f - 1.0f; z += 2.5f)
                glass.box({s * (size.x * 0.5f + 0.02f), y, z + 0.6f}, {0.06f, 1.1f, 1.2f});
        }
    }
    // Low buildings have no windows: at 2.6 m or less the first row already fails the height test.
    if (!glass.empty()) showStatic(o, share(glass), look::kWindow);
    // Covers the walls only; the roof and its overhang do not collide.
    addBox(o, size, {0, size.y * 0.5f, 0});
}

/// Light enough that a car at walking pace shoves it along rather than stopping against it: a road cone,
/// a plastic barrier section and a few tyres are a few kilograms to a few tens.
float looseMassKg(PropKind kind, float length) {
    switch (kind) {
        case PropKind::Cone:
            return 3.0f;
        case PropKind::Barrier:
            return 25.0f * length;
        case PropKind::TyreWall:
            return 20.0f * length;
        default:
            return 0.0f;
    }
}

void loosen(SceneObject& o, float massKg) {
    o.forEachComponent<MeshRenderer>([](MeshRenderer& look) { look.isStatic = false; });
    auto& body = o.addComponent<RigidBody>(massKg);
    // Knocked over, it comes to rest soon instead of rolling across the lot.
    body.setDamping(0.2f, 0.6f);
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
    // Exact, lower-case match. Text that names no kind gives an empty result, which the caller
    // must handle.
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
            if (prop.loose) loosen(o, looseMassKg(prop.kind, 0.0f));
            break;
        case PropKind::Barrier: {
            float length = orDefault(prop.size, {3.0f, 0, 0}).x;
            o.setTag("hurdle");
            showStatic(o, std::make_shared<const MeshData>(barrierMesh(length)), look::kConcrete);
            addBox(o, {0.6f, 0.85f, length}, {0, 0.425f, 0});
            if (prop.loose) loosen(o, looseMassKg(prop.kind, length));
            break;
        }
        case PropKind::TyreWall: {
            float length = orDefault(prop.size, {2.4f, 0, 0}).x;
            o.setTag("hurdle");
            auto [rubber, bands] = tyreWall(length);
            showStatic(o, rubber, look::kRubber);
            showStatic(o, bands, look::kTyreBand).castShadows = false;
            addBox(o, {0.64f, 0.72f, length}, {0, 0.36f, 0});
            if (prop.loose) loosen(o, looseMassKg(prop.kind, length));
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
            showStatic(o, treeTrunk().scaled(height / 6.0f), look::kBark);
            showStatic(o, treeCrown().scaled(height / 6.0f), look::kLeaves);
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
