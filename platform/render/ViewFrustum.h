#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"

namespace engine {

/// The clip volume of a view-projection (a camera's, or a light's for its shadow map) as six planes, to
/// leave out what lies wholly outside it before the driver spends vertex work on it.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    /// False only when the box is wholly outside; a box near a corner may be kept though unseen.
    bool sees(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz inward normal, w offset: inside where dot >= 0
};

}  // namespace engine
