/*
 * Packs poses into 16-bit steps as they are recorded and unpacks them at each read. The first pose
 * kept sets origin_, and positions are stored as offsets from it. A sample's index is also its
 * time, so at() turns seconds into an index and blends the neighbours. record() goes by the
 * buffer's capacity, so reserve() must come first.
 */
#include "platform/replay/PoseTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kQuatScale = 32767.0f;

// The comparison is negated so that NaN fails it too. With a step of 0.02, 1.015 m is 50.75 steps,
// kept as 51 and read back as 1.02 m.
bool quantize(float value, float step, std::int16_t& out) {
    float steps = std::round(value / step);
    if (!(std::fabs(steps) <= static_cast<float>(std::numeric_limits<std::int16_t>::max()))) return false;
    out = static_cast<std::int16_t>(steps);
    return true;
}

std::int16_t quantizeUnit(float value) {
    return static_cast<std::int16_t>(std::round(std::clamp(value, -1.0f, 1.0f) * kQuatScale));
}

glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void PoseTrack::reserve(std::size_t samples) {
    clear();
    samples_.reserve(samples);
}

void PoseTrack::clear() {
    samples_.clear();
    overflowed_ = false;
}

bool PoseTrack::record(const Pose& pose) {
    // An overflow lasts until clear(): a pose kept after a gap would take the wrong index and so
    // play at the wrong time.
    if (overflowed_ || full()) return false;
    if (samples_.empty()) origin_ = pose.position;
    glm::vec3 offset = pose.position - origin_;
    PackedPose packed;
    if (!quantize(offset.x, kPositionStep, packed.x) || !quantize(offset.y, kPositionStep, packed.y) ||
        !quantize(offset.z, kPositionStep, packed.z)) {
        overflowed_ = true;
        return false;
    }
    glm::quat q = glm::normalize(pose.rotation);
    // q and -q are the same rotation; one sign keeps neighbouring samples close for the blend.
    if (!samples_.empty() && glm::dot(q, rotation(samples_.size() - 1)) < 0.0f) q = -q;
    packed.qx = quantizeUnit(q.x);
    packed.qy = quantizeUnit(q.y);
    packed.qz = quantizeUnit(q.z);
    packed.qw = quantizeUnit(q.w);
    samples_.push_back(packed);
    return true;
}

glm::vec3 PoseTrack::position(std::size_t index) const {
    const PackedPose& p = samples_[index];
    return origin_ + glm::vec3(p.x, p.y, p.z) * kPositionStep;
}

glm::quat PoseTrack::rotation(std::size_t index) const {
    const PackedPose& p = samples_[index];
    glm::quat q(p.qw / kQuatScale, p.qx / kQuatScale, p.qy / kQuatScale, p.qz / kQuatScale);
    float length = glm::length(q);
    // Rounding leaves the stored length slightly off 1. An all-zero quaternion has no direction
    // and becomes the identity instead of a division by zero.
    return length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Pose PoseTrack::sample(std::size_t index) const { return {position(index), rotation(index)}; }

Pose PoseTrack::at(double seconds) const {
    if (samples_.empty()) return {};
    double scaled = std::max(0.0, seconds) * rate_;
    std::size_t last = samples_.size() - 1;
    if (scaled >= static_cast<double>(last)) return sample(last);
    // At 10 samples a second, 0.37 s scales to 3.7: i = 3 and t = 0.7. The return above keeps i +
    // 1 within the samples.
    auto i = static_cast<std::size_t>(scaled);
    float t = static_cast<float>(scaled - static_cast<double>(i));
    glm::vec3 p1 = position(i);
    glm::vec3 p2 = position(i + 1);
    // Past an end, the point is carried on along the parabola through the three nearest samples, so the
    // first and last stretches bend as the rest does.
    bool hasBefore = i > 0;
    bool hasAfter = i + 2 <= last;
    // With samples 0, 1, 4 at the start, p0 becomes 3*0 - 3*1 + 4 = 1, what x squared gives at -1.
    // With only two samples the line is carried on straight.
    glm::vec3 p0 = hasBefore ? position(i - 1)
                             : hasAfter ? 3.0f * p1 - 3.0f * p2 + position(i + 2) : 2.0f * p1 - p2;
    glm::vec3 p3 = hasAfter ? position(i + 2) : hasBefore ? 3.0f * p2 - 3.0f * p1 + p0 : 2.0f * p2 - p1;
    return {catmullRom(p0, p1, p2, p3, t), glm::slerp(rotation(i), rotation(i + 1), t)};
}

PoseTrack PoseTrack::fromPacked(float samplesPerSecond, glm::vec3 origin, std::vector<PackedPose> samples) {
    PoseTrack track(samplesPerSecond);
    track.origin_ = origin;
    track.samples_ = std::move(samples);
    return track;
}

}  // namespace engine
