#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

/// What the scenery showcase shows: which vehicle, in which colour, by day or by night.
struct ShowcaseOptions {
    std::string vehicle = "hatchback";
    glm::vec4 bodyColor{0.10f, 0.38f, 0.86f, 1.0f};
    std::string lighting = "day";
};

/// Where the showcase's features are (world space, metres), for the look book and tests.
struct ShowcaseLayout {
    static constexpr glm::vec3 kStart{0.0f, 0.0f, 40.0f};  ///< the vehicle, heading -Z
    static constexpr glm::vec3 kParkingLot{-34.0f, 0.0f, 30.0f};
};

/// Builds a drivable course dressed with every scenery piece (build index 4): a road of every piece
/// kind with kerbs and barriers, a jump and the loop, a parking lot with painted bays and arrows among
/// low buildings and walls, lamp posts, trees, bushes, cones, tyre walls, checkpoint rings and gates
/// and a finish arch; the vehicle ("Vehicle", tagged "Player") with its model, the kit's camera and
/// touch controls, and the chosen lighting.
void buildShowcase(engine::Scene& scene, const ShowcaseOptions& options = {});
