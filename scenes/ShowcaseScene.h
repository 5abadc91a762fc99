#pragma once

#include <string>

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

/// Builds the scenery showcase (build index 4): the kit's whole course (SceneryCourse) in a ring of woods;
/// the vehicle ("Vehicle", tagged "Player") at the course's start with its model and wheel effects, the
/// kit's camera and touch controls, and the chosen lighting.
void buildShowcase(engine::Scene& scene, const ShowcaseOptions& options = {});
