/*
 * Appends tubes, ellipsoids and boxes to a mesh builder the caller owns, then hands the collected
 * mesh to a renderer on a scene object. Shapes that share a look can gather in one builder, and
 * showParts comes last because it takes the mesh out of it.
 */
#include "platform/vehiclelook/ModelParts.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

void appendTube(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int segments) {
    glm::vec3 axis = to - from;
    float length = glm::length(axis);
    // Ends that nearly coincide add nothing, since the division by the length below would give no
    // usable direction.
    if (length < 1e-5f) return;
    MeshDesc d;
    d.shape = MeshShape::Cylinder;
    d.size = {0, length, 0};
    d.radius = radius;
    d.segments = segments;
    glm::vec3 dir = axis / length;
    // The shortest turn from +Y onto the tube's direction; straight down needs a half turn about X.
    glm::quat turn = dir.y < -0.9999f ? glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0))
                                      : glm::normalize(glm::quat(1.0f + dir.y, glm::cross(glm::vec3(0, 1, 0), dir)));
    // The turn applies first, then the move to the midpoint: ends at z 0 and -0.29 centre the tube
    // at z -0.145.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(turn);
    b.append(generateMesh(d), m);
}

void appendEllipsoid(MeshBuilder& b, glm::vec3 centre, glm::vec3 radii, int segments) {
    MeshDesc d;
    d.shape = MeshShape::Sphere;
    d.radius = 1.0f;
    d.segments = segments;
    // The scale applies before the move, so centre itself stays unscaled and radii become the half
    // extents.
    b.append(generateMesh(d), glm::scale(glm::translate(glm::mat4(1.0f), centre), radii));
}

void appendBox(MeshBuilder& b, glm::vec3 centre, glm::vec3 size) {
    b.box(centre, size);
}

void showParts(SceneObject& object, MeshBuilder& b, const Material& look, Shadow shadow) {
    if (b.empty()) return;
    auto& shown = object.addComponent<MeshRenderer>(MeshDesc::of(std::make_shared<const MeshData>(b.take())), look);
    shown.castShadows = shadow == Shadow::Cast;
}

}  // namespace engine
