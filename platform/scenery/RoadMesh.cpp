/*
 * Sweeps cross-sections along the sampled centre line to make a road piece's surface, walls, kerbs
 * and barriers. Each mesh is a set of two-column grids with one row of vertices per sample, all
 * offset from the same lifted surface so that their edges meet. The path must hold samples before
 * a mesh is asked for, since the row count and the end faces read it unchecked.
 */
#include "platform/scenery/RoadMesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

// Right is level and forward follows the slope, so their cross product tilts with the road. On
// flat road (1,0,0) x (0,0,-1) gives (0,1,0); swapping the operands would turn it downwards.
glm::vec3 surfaceUp(const RoadSample& s) {
    return glm::normalize(glm::cross(s.right, s.forward));
}

}  // namespace

MeshData RoadMesh::top() const {
    MeshBuilder b;
    int rows = static_cast<int>(path_.size()) - 1;
    b.grid(1, rows, [&](int c, int r) {
        const RoadSample& s = path_[static_cast<std::size_t>(r)];
        float x = c == 0 ? -halfWidth_ : halfWidth_;
        glm::vec3 up = surfaceUp(s);
        return MeshVertex{s.position + s.right * x + up * kLift, up, {x, startDistance_ + s.along}};
    });
    return b.take();
}

MeshData RoadMesh::sides(float groundY) const {
    MeshBuilder b;
    int rows = static_cast<int>(path_.size()) - 1;
    for (float side : {-1.0f, 1.0f}) {
        b.grid(1, rows, [&](int c, int r) {
            const RoadSample& s = path_[static_cast<std::size_t>(r)];
            glm::vec3 edge = s.position + s.right * (side * halfWidth_) + surfaceUp(s) * kLift;
            // The wall is at least 10 cm high even where the road lies on the ground: with the
            // edge at 0.03 and groundY 0, the bottom goes to -0.07.
            glm::vec3 at = c == 0 ? edge : glm::vec3(edge.x, std::min(groundY, edge.y - 0.1f), edge.z);
            return MeshVertex{at, s.right * side, {at.y, startDistance_ + s.along}};
        });
    }
    // End faces where a piece stops in the air (a kicker's lip, a landing's top).
    for (const RoadSample* s : {&path_.front(), &path_.back()}) {
        glm::vec3 centre = s->position + surfaceUp(*s) * kLift;
        // A flat piece at ground level is only 0.03 high here and needs no end face.
        if (centre.y - groundY < 0.2f) continue;
        glm::vec3 facing = s == &path_.front() ? -s->forward : s->forward;
        // The face is upright even where the road slopes, so its normal must be level.
        facing = glm::normalize(glm::vec3(facing.x, 0.0f, facing.z));
        float half = (centre.y - groundY) * 0.5f;
        b.rectangle({centre.x, groundY + half, centre.z}, s->right * halfWidth_, {0, half, 0}, facing);
    }
    return b.take();
}

MeshData RoadMesh::sweepBothSides(const std::vector<glm::vec2>& outline) const {
    MeshBuilder b;
    int rows = static_cast<int>(path_.size()) - 1;
    for (float side : {1.0f, -1.0f}) {
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            glm::vec2 from = outline[i], to = outline[i + 1];
            glm::vec2 d = to - from;
            // Neighbouring outline points must differ, as a zero-length segment cannot be
            // normalised. Each segment has its own vertices and normal, which keeps the creases
            // sharp.
            glm::vec2 n2 = glm::normalize(glm::vec2(-d.y, d.x));
            b.grid(1, rows, [&](int c, int r) {
                const RoadSample& s = path_[static_cast<std::size_t>(r)];
                glm::vec3 up = surfaceUp(s);
                glm::vec2 p = c == 0 ? from : to;
                glm::vec3 normal = s.right * (n2.x * side) + up * n2.y;
                return MeshVertex{s.position + s.right * (p.x * side) + up * (kLift + p.y), normal,
                                  {p.x * side, startDistance_ + s.along}};
            });
        }
    }
    return b.take();
}

MeshData RoadMesh::kerbs() const {
    float x = halfWidth_, w = kKerbWidth;
    // The outer edge ends 2 cm below the road surface, which is still 1 cm above the piece's line
    // because of kLift.
    return sweepBothSides({{x, 0.0f}, {x + 0.08f, 0.07f}, {x + w - 0.08f, 0.07f}, {x + w, -0.02f}});
}

MeshData RoadMesh::barriers(float gap) const {
    // A safety barrier's profile: a steep foot, a sloping face, a narrow top.
    float x = halfWidth_ + gap;
    // Both feet start 5 cm under the road surface, so no slit shows beneath. For an 8 m road with
    // kerbs, x is 4 + 0.75, and the barrier fills 4.75 to 5.35 m from the centre line.
    return sweepBothSides({{x, -0.05f},
                           {x, 0.08f},
                           {x + 0.12f, 0.3f},
                           {x + 0.2f, 0.85f},
                           {x + 0.4f, 0.85f},
                           {x + 0.48f, 0.3f},
                           {x + 0.6f, 0.08f},
                           {x + 0.6f, -0.05f}});
}

}  // namespace engine
