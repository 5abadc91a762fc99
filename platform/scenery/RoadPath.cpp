#include "platform/scenery/RoadPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

float roadProfileHeight(const RoadPiece& piece, float t) {
    switch (piece.kind) {
        case RoadPieceKind::Ramp:
            return piece.rise * t * t * (3.0f - 2.0f * t);  // level where it meets flat road
        case RoadPieceKind::Kicker:
            return piece.rise * t * t;  // steepest at the lip, to throw the car up
        case RoadPieceKind::Landing:
            return -piece.rise * (1.0f - (1.0f - t) * (1.0f - t));  // steep at the top, flat at the bottom
        default:
            return 0.0f;
    }
}

std::vector<RoadSample> sampleRoadPath(const RoadPiece& piece) {
    bool curve = piece.kind == RoadPieceKind::Curve;
    float turn = glm::radians(piece.angleDegrees);
    float length = curve ? std::abs(turn) * piece.radius : piece.length;
    // About a metre a step, finer in tight curves, so chords stay within a couple of centimetres.
    int steps = std::clamp(static_cast<int>(std::ceil(length)), 4, 400);
    if (curve) steps = std::max(steps, static_cast<int>(std::ceil(std::abs(glm::degrees(turn)) / 3.0f)));

    std::vector<RoadSample> samples;
    samples.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        RoadSample s;
        s.along = t * length;
        if (curve) {
            float side = turn >= 0.0f ? -1.0f : 1.0f;  // where the centre of the turn lies along X
            float angle = std::abs(turn) * t;
            s.position = {side * piece.radius * (1.0f - std::cos(angle)), 0.0f, -piece.radius * std::sin(angle)};
            float heading = turn >= 0.0f ? angle : -angle;
            s.forward = {-std::sin(heading), 0.0f, -std::cos(heading)};
        } else {
            s.position = {0.0f, roadProfileHeight(piece, t), -s.along};
            float dt = 1.0f / static_cast<float>(steps);
            float slope = (roadProfileHeight(piece, std::min(t + dt * 0.5f, 1.0f)) -
                           roadProfileHeight(piece, std::max(t - dt * 0.5f, 0.0f))) /
                          (length * (std::min(t + dt * 0.5f, 1.0f) - std::max(t - dt * 0.5f, 0.0f)));
            s.forward = glm::normalize(glm::vec3(0.0f, slope, -1.0f));
        }
        s.right = glm::normalize(glm::cross(glm::vec3(s.forward.x, 0.0f, s.forward.z), glm::vec3(0, 1, 0)));
        samples.push_back(s);
    }
    return samples;
}

}  // namespace engine
