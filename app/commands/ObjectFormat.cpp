/*
 * Builds a one-line text for a scene object, its own state first and then the fields its
 * components report.
 */
#include "app/commands/ObjectFormat.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"

namespace app {

// The active flag here takes the parents into account, so it can be 0 where `tree` shows 1.
std::string describeObject(const engine::SceneObject& object) {
    glm::vec3 p = object.transform().position();
    std::string line = object.path() + " active=" + (object.activeInHierarchy() ? "1" : "0") + " tag=" + object.tag() +
                       " pos=(" + engine::fixedDecimals(p.x) + "," + engine::fixedDecimals(p.y) + "," + engine::fixedDecimals(p.z) + ")";
    engine::InspectFields fields;
    for (std::size_t i = 0; i < object.componentCount(); ++i) object.component(i).inspect(fields);
    for (const auto& [key, value] : fields) line += " " + key + "=" + value;
    return line;
}

}  // namespace app
