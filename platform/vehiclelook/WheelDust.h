#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

/// Puffs of dust thrown up at the wheels of its object's vehicle: behind the rear wheels while the tyres
/// slide (where the skid marks are laid) and at every wheel when it comes down from a jump. Each puff
/// swells, drifts up and fades out over `lifeSeconds`. A fixed pool of puffs, made once on the first drawn
/// frame, is reused oldest first: throwing dust never allocates. None is thrown while the frames are not
/// drawn (framesAreDrawn).
class WheelDust : public Component {
public:
    static constexpr int kPuffs = 64;
    float lifeSeconds = 1.1f;
    float slideSpeed = 2.5f;      ///< m/s sideways at which the tyres are sliding
    float puffSpacing = 0.4f;     ///< metres a sliding wheel travels between two puffs
    float landingAirtime = 0.3f;  ///< seconds in the air after which touching down throws dust

    void Update() override;

    /// Puffs on show now (tests, the console).
    int puffsShown() const;

private:
    struct Puff {
        ObjectRef object;
        glm::vec3 drift{0.0f};
        float size = 0.0f;
        float age = 1e9f;
    };
    void makePool();
    void fade(float dt);
    void puff(glm::vec3 at, glm::vec3 drift, float size);

    std::vector<Puff> puffs_;
    std::vector<glm::vec3> lastContact_;
    std::vector<float> travelled_;
    float airborne_ = 0.0f;
    int next_ = 0;
};

}  // namespace engine
