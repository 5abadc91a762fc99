#pragma once

#include <vector>

#include "platform/render/MeshData.h"

namespace engine {

/// One cross-section of a lofted body, across X at `z`: a rounded rectangle (a superellipse of
/// `roundness`, 2 an ellipse, larger squarer) centred on (0, `centreY`) with half extents `halfWidth`
/// and `halfHeight`; `topHalfWidth` narrows its top (tumblehome: the glass leans in).
struct LoftSection {
    float z = 0.0f;
    float centreY = 0.0f;
    float halfWidth = 1.0f;
    float halfHeight = 0.5f;
    float roundness = 4.0f;
    float topHalfWidth = -1.0f;  ///< below zero: as wide as the bottom
};

/// Sweeps cross-sections front to back into one smooth closed surface, capping both ends. `around`
/// columns go round the whole section, crowded where it turns (its rounded corners) and sparse along
/// its flat sides. `fromAngle` and `toAngle` (degrees, 0 at the top, 180 at the bottom, both sides
/// together) keep only a band of the section, so a roof panel can be cut from a greenhouse; a band keeps
/// the columns of the whole section that fall inside it, so bands of the same sections line up.
MeshData loftBody(const std::vector<LoftSection>& sections, int around = 28, float fromAngle = 0.0f,
                  float toAngle = 180.0f);

/// `rows` + 1 of `dense` sections (front to back; the first and the last kept), crowded where the
/// body's outline bends in side and plan view (arches, the nose, the screen) and sparse where it runs
/// straight, so a loft spends its triangles where they show.
std::vector<LoftSection> keepWhereItBends(const std::vector<LoftSection>& dense, int rows);

}  // namespace engine
