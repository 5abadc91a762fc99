#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"

namespace engine {

class MeshRenderer;
class SceneObject;

/// Small shapes vehicle and driver models are put together from, appended to a builder.
void appendTube(MeshBuilder& b, glm::vec3 from, glm::vec3 to, float radius, int segments = 10);
void appendEllipsoid(MeshBuilder& b, glm::vec3 centre, glm::vec3 radii, int segments = 14);
void appendBox(MeshBuilder& b, glm::vec3 centre, glm::vec3 size);

/// Whether a part draws into the shadow map. Parts too small, or too deep inside the body, to throw a
/// shadow anyone sees stay out of it and save the shadow pass their triangles.
enum class Shadow { Cast, None };

/// Shows what `b` holds on `object` (a moving part: never static); nothing when it is empty.
void showParts(SceneObject& object, MeshBuilder& b, const Material& look, Shadow shadow = Shadow::Cast);

}  // namespace engine
