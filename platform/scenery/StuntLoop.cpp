#include "platform/scenery/StuntLoop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshGenerator.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"

namespace engine {

namespace {

// Half the width of the widest vehicle, and what a loop piece reaches beyond it on either side.
constexpr float kVehicleHalfWidth = 1.0f;
constexpr float kSideMargin = 0.5f;

/// One arc of the way up, in the loop's vertical (Y, Z) plane.
struct LoopArc {
    float radius;
    float startAngle, sweep;  // radians; 0 is the bottom, heading -Z
    glm::vec3 centre;
    float pathStart, pathEnd;  // metres along the way through
};

std::vector<LoopArc> wayUp(const StuntLoop& loop) {
    std::vector<LoopArc> arcs;
    glm::vec3 at(0.0f);
    float angle = 0.0f, path = 0.0f;
    float transition = glm::radians(loop.transitionDegrees);
    for (auto [r, sweep] : {std::pair{loop.transitionRadius, transition},
                            std::pair{loop.radius, glm::pi<float>() - transition}}) {
        // The centre lies on the inward normal of the heading so far.
        glm::vec3 centre = at + r * glm::vec3(0, std::cos(angle), std::sin(angle));
        arcs.push_back({r, angle, sweep, centre, path, path + r * sweep});
        angle += sweep;
        path += r * sweep;
        at = centre + r * glm::vec3(0, -std::cos(angle), -std::sin(angle));
    }
    return arcs;
}

}  // namespace

float StuntLoop::pathLength() const {
    return 2.0f * wayUp(*this).back().pathEnd;
}

float StuntLoop::entryYawDegrees() const {
    return glm::degrees(std::atan(sideShift / pathLength()));
}

glm::vec3 StuntLoop::exit() const {
    return {sideShift, 0.0f, 2.0f * wayUp(*this).back().centre.z};
}

SceneObject& addStuntLoop(SceneObject& parent, const StuntLoop& loop) {
    SceneObject& holder = parent.createChild("Loop");
    holder.setTag("road");
    std::vector<LoopArc> arcs = wayUp(loop);
    float total = loop.pathLength();
    float drift = loop.sideShift / total;  // sideways metres per metre along the way
    float mirror = arcs.back().centre.z;   // the way down mirrors the way up across this plane
    float halfWidth = kVehicleHalfWidth + kSideMargin;

    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const LoopArc& arc = arcs[i];
        MeshDesc mesh{MeshShape::LoopSegment,
                      {0.0f, 0.0f, 0.0f},
                      arc.radius,
                      loop.thickness,
                      glm::degrees(arc.sweep),
                      std::max(4, static_cast<int>(glm::degrees(arc.sweep) / 3.75f))};
        glm::quat tilt = glm::angleAxis(arc.startAngle, glm::vec3(1, 0, 0));
        glm::vec3 origin = arc.centre - tilt * glm::vec3(0, arc.radius, 0);
        // Each piece is as wide as the line's sideways travel over it, plus a vehicle and a margin.
        auto place = [&](const std::string& name, float fromPath, float toPath, glm::vec3 position,
                         glm::quat turn) {
            MeshDesc piece = mesh;
            piece.size.x = (toPath - fromPath) * drift + 2.0f * halfWidth;
            position.x = (fromPath + toPath) * 0.5f * drift;
            SceneObject& o = holder.createChild(name);
            o.setTag("road");
            o.transform().setLocalPosition(position);
            o.transform().setLocalRotation(turn);
            showStatic(o, piece, scenery_look::road(piece.size.x));
            addCollision(o, generateMesh(piece));
        };
        place("Up" + std::to_string(i), arc.pathStart, arc.pathEnd, origin, tilt);
        place("Down" + std::to_string(i), total - arc.pathEnd, total - arc.pathStart,
              {0.0f, origin.y, 2.0f * mirror - origin.z}, yawRotation(180.0f) * tilt);
    }
    return holder;
}

}  // namespace engine
