#include "platform/scenery/CourseMarkers.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Lathe.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"

namespace engine {

namespace {

SceneObject& placed(SceneObject& parent, const char* name, glm::vec3 position, float yawDegrees) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(yawRotation(yawDegrees));
    return o;
}

std::shared_ptr<const MeshData> share(MeshBuilder& b) {
    return std::make_shared<const MeshData>(b.take());
}

/// An upright ring of `radius` round its middle (drive through along Z), a tube `thickness` across,
/// in `around` steps round the ring and `tube` steps round the tube.
MeshData torus(float radius, float thickness, int around, int tube) {
    float t = thickness * 0.5f;
    std::vector<ProfilePoint> circle;
    for (int i = 0; i <= tube; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(tube);
        circle.push_back({radius + t * std::cos(a), t * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    MeshBuilder b;
    b.append(lathe(circle, around), glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
    return b.take();
}

/// How far a torus made in `around` by `tube` steps strays from the round one, at most: a flat step's
/// middle sinks by the sagitta of its arc, round the ring and round the tube.
float torusDeviation(float radius, float thickness, int around, int tube) {
    float t = thickness * 0.5f;
    return (radius + t) * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(around))) +
           t * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(tube)));
}

/// A glowing ring seen from the road: forty steps round, ten round the tube; twenty by six far away.
/// Both stray from the round ring, so from each other by no more than the two together. Rings of one
/// radius share their meshes (scenes are built on the main thread).
const TwinnedMesh& checkpointTorus(float radius) {
    constexpr float kThickness = 0.35f;
    static std::map<float, TwinnedMesh> made;
    auto it = made.find(radius);
    if (it == made.end()) {
        const int around = 40, tube = 10, farAround = 20, farTube = 6;
        float gap = torusDeviation(radius, kThickness, around, tube) +
                    torusDeviation(radius, kThickness, farAround, farTube);
        TwinnedMesh mesh{std::make_shared<const MeshData>(torus(radius, kThickness, around, tube)),
                         {std::make_shared<const MeshData>(torus(radius, kThickness, farAround, farTube)), TwinGap(gap)}};
        it = made.emplace(radius, std::move(mesh)).first;
    }
    return it->second;
}

/// Posts at both sides of a road `width` wide, `height` tall, with colliders.
void addPosts(SceneObject& o, float width, float height, float thickness, const Material& look) {
    MeshBuilder posts;
    for (float s : {-1.0f, 1.0f}) {
        glm::vec3 centre(s * (width * 0.5f + thickness * 0.5f), height * 0.5f, 0.0f);
        posts.box(centre, {thickness, height, thickness});
        o.addComponent<BoxCollider>(glm::vec3(thickness, height, thickness), centre);
    }
    showStatic(o, share(posts), look);
}

}  // namespace

SceneObject& addCheckpointRing(SceneObject& parent, glm::vec3 position, float yawDegrees, float radius) {
    SceneObject& ring = placed(parent, "CheckpointRing", position, yawDegrees);
    SceneObject& glow = ring.createChild("Glow");
    glow.transform().setLocalPosition({0, radius + 0.4f, 0});
    showStatic(glow, checkpointTorus(radius), scenery_look::kCheckpointGlow).castShadows = false;
    return ring;
}

SceneObject& addCheckpointGate(SceneObject& parent, glm::vec3 position, float yawDegrees, float width) {
    SceneObject& gate = placed(parent, "CheckpointGate", position, yawDegrees);
    const float height = 4.5f;
    addPosts(gate, width, height, 0.35f, scenery_look::kPole);
    MeshBuilder banner;
    banner.box({0, height - 0.45f, 0}, {width + 0.7f, 0.9f, 0.2f});
    showStatic(gate, share(banner), scenery_look::kGateBanner);
    return gate;
}

SceneObject& addFinishArch(SceneObject& parent, glm::vec3 position, float yawDegrees, float width) {
    SceneObject& arch = placed(parent, "FinishArch", position, yawDegrees);
    const float height = 5.5f;
    addPosts(arch, width, height, 0.8f, scenery_look::kArchPaint);
    MeshBuilder beam;
    beam.box({0, height + 0.3f, 0}, {width + 1.6f, 0.6f, 0.9f});
    showStatic(arch, share(beam), scenery_look::kArchPaint);
    MeshBuilder banner;
    banner.box({0, height - 0.6f, 0}, {width, 1.0f, 0.15f});
    showStatic(arch, share(banner), scenery_look::kFinishBanner);
    return arch;
}

}  // namespace engine
