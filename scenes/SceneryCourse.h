#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// Every piece of the scenery kit laid out as one drivable course, so each can be seen and driven on: a
/// road of every piece kind (kerbed bends fenced by barriers, a kicker, gap and landing, the loop, a hill)
/// ending under a finish arch; lamp posts, a checkpoint gate and ring, a cone slalom, tyre walls and
/// barriers by the road; a parking lot with painted bays and arrows among low buildings and walls; trees
/// and bushes along the start. Its roots ("Course", "Roadside", "Parking", "Greenery") stand at `origin`
/// turned by `yawDegrees`, so the places below, in the course's own space, hold wherever it is laid.
struct SceneryCourse {
    static constexpr glm::vec3 kStart{0.0f, 0.0f, 40.0f};  ///< on the first straight, heading along -Z
    static constexpr glm::vec3 kParkingLot{-34.0f, 0.0f, 30.0f};

    static void build(engine::Scene& scene, glm::vec3 origin = glm::vec3(0.0f), float yawDegrees = 0.0f);

    /// A root "Ground" (tagged "road"): mown grass `size` metres square to drive on anywhere.
    static engine::SceneObject& layGround(engine::Scene& scene, float size);

    /// A root "Sun" lit by the named lighting preset ("day", "night"), which also sets the scene's sky,
    /// ambient, fog and lamps.
    static engine::SceneObject& addSun(engine::Scene& scene, const std::string& lighting);

    /// A root "Woods" of `trees` trees scattered between `inner` and `outer` metres round `centre`, the same
    /// in every run.
    static void plantWoods(engine::Scene& scene, glm::vec3 centre, float inner, float outer, int trees);
};
