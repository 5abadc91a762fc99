#include "app/commands/ObjectFormat.h"

#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"

namespace app {

std::string fixed(double value, int decimals) {
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;  // no "-0.00"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string describeObject(const engine::SceneObject& object) {
    glm::vec3 p = object.transform().position();
    std::string line = object.path() + " active=" + (object.activeInHierarchy() ? "1" : "0") + " tag=" + object.tag() +
                       " pos=(" + fixed(p.x) + "," + fixed(p.y) + "," + fixed(p.z) + ")";
    engine::InspectFields fields;
    for (std::size_t i = 0; i < object.componentCount(); ++i) object.component(i).inspect(fields);
    for (const auto& [key, value] : fields) line += " " + key + "=" + value;
    return line;
}

}  // namespace app
