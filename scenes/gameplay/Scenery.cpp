/*
 * Creates the plain boxes that levels and parking courses are made of: invisible triggers known by
 * their tag, a solid ground and solid fence walls. Each goes through one helper that names, places
 * and turns a child, then adds its own tag, collider and, where it shows, a renderer.
 */
#include "scenes/gameplay/Scenery.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/SceneryLook.h"

using engine::SceneObject;

namespace scenery {

namespace {
SceneObject& place(SceneObject& parent, const std::string& name, glm::vec3 at, float yaw) {
    SceneObject& o = parent.createChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(engine::yawRotation(yaw));
    return o;
}
}  // namespace

SceneObject& volume(SceneObject& parent, const std::string& name, const std::string& tag, glm::vec3 base, float yaw,
                    glm::vec3 size) {
    SceneObject& o = place(parent, name, base, yaw);
    o.setTag(tag);
    // Raised by half its height so the box stands on its base: a height of 5 spans 0 to 5. As a
    // trigger it reports contact without blocking.
    o.addComponent<engine::BoxCollider>(size, glm::vec3(0, size.y * 0.5f, 0)).isTrigger = true;
    return o;
}

SceneObject& ground(SceneObject& parent, const std::string& name, glm::vec3 top, glm::vec2 size,
                    const engine::Material& look) {
    SceneObject& o = place(parent, name, top, 0);
    o.setTag("road");
    // The slab is 1 metre thick and sunk by half of that, so its upper face is level with the
    // drawn plane.
    o.addComponent<engine::BoxCollider>(glm::vec3(size.x, 1.0f, size.y), glm::vec3(0, -0.5f, 0));
    o.addComponent<engine::MeshRenderer>(engine::MeshDesc{engine::MeshShape::Plane, {size.x, 0.0f, size.y}}, look)
        .castShadows = false;
    return o;
}

SceneObject& fenceWall(SceneObject& parent, const std::string& name, glm::vec3 base, float yaw, float length) {
    constexpr float kHeight = 1.2f, kThickness = 0.4f;
    SceneObject& o = place(parent, name, base, yaw);
    o.setTag("wall");
    glm::vec3 size{kThickness, kHeight, length};
    o.addComponent<engine::BoxCollider>(size, glm::vec3(0, kHeight * 0.5f, 0));
    // The collider takes an offset but the box mesh is centred on its object, so the visible wall
    // is a child lifted by the same 0.6 metres. Change both together.
    SceneObject& look = place(o, "Wall", {0, kHeight * 0.5f, 0}, 0);
    look.addComponent<engine::MeshRenderer>(engine::MeshDesc{engine::MeshShape::Box, size},
                                            engine::scenery_look::kWallPaint);
    return o;
}

}  // namespace scenery
