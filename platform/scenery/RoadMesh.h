#pragma once

#include <vector>

#include "platform/render/MeshData.h"
#include "platform/scenery/RoadPath.h"

namespace engine {

/// Meshes swept along a piece's centre line, in the piece's space. uv is (metres across from the centre
/// line, metres along the whole road from `startDistance`), so markings run on across piece joints.
class RoadMesh {
public:
    /// The road surface sits this far above the piece's line, so it never fights the ground beneath.
    static constexpr float kLift = 0.03f;
    static constexpr float kKerbWidth = 0.6f;

    RoadMesh(std::vector<RoadSample> path, float width, float startDistance)
        : path_(std::move(path)), halfWidth_(width * 0.5f), startDistance_(startDistance) {}

    /// The driving surface.
    MeshData top() const;
    /// Side walls from the surface's edges straight down to `groundY` (the piece's space), so raised
    /// pieces stand on the ground as solid embankments.
    MeshData sides(float groundY) const;
    /// Low red and white kerbs just outside both edges.
    MeshData kerbs() const;
    /// Concrete safety barriers along both edges, `gap` metres outside them.
    MeshData barriers(float gap) const;

    /// Lateral offset at which barriers start for a piece with or without kerbs.
    static float barrierGap(bool kerbs) { return kerbs ? kKerbWidth + 0.15f : 0.3f; }

private:
    /// A cross-section (x across, y up, metres) swept along the path on the right side of the road and
    /// mirrored on the left. Outward normals are to the left of each segment's direction.
    MeshData sweepBothSides(const std::vector<glm::vec2>& outline) const;

    std::vector<RoadSample> path_;
    float halfWidth_;
    float startDistance_;
};

}  // namespace engine
