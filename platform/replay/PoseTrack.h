#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// One pose as stored: the position in steps of `PoseTrack::kPositionStep` from the track's origin and
/// the rotation's quaternion in 1/32767ths. 14 bytes, so a minute at 10 samples a second is 8.4 KB.
struct PackedPose {
    std::int16_t x = 0, y = 0, z = 0;
    std::int16_t qx = 0, qy = 0, qz = 0, qw = 32767;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A body's poses sampled at a fixed rate from time 0, in a buffer reserved up front so that recording
/// and playing never allocate. Positions are kept within ±655 m of the first sample, 1 cm off at most
/// on each axis; a pose beyond that range ends the recording (the track is then `overflowed`).
class PoseTrack {
public:
    static constexpr float kPositionStep = 0.02f;

    explicit PoseTrack(float samplesPerSecond = 10.0f) : rate_(samplesPerSecond) {}

    /// Room for `samples` poses without allocating again; clears the track.
    void reserve(std::size_t samples);
    void clear();
    /// False (and nothing kept) once the reserved room is full or the pose is out of range.
    bool record(const Pose& pose);

    float samplesPerSecond() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    bool full() const { return samples_.size() == samples_.capacity(); }
    bool overflowed() const { return overflowed_; }
    /// Seconds from the first sample to the last.
    double duration() const { return samples_.empty() ? 0.0 : static_cast<double>(samples_.size() - 1) / rate_; }

    Pose sample(std::size_t index) const;
    /// The pose at `seconds`, between samples on a Catmull-Rom curve (a car's path is smooth, and a
    /// straight chord would cut every bend), held at the ends.
    Pose at(double seconds) const;

    const glm::vec3& origin() const { return origin_; }
    const std::vector<PackedPose>& packed() const { return samples_; }
    /// A track read back from its stored form; the samples are taken as they are.
    static PoseTrack fromPacked(float samplesPerSecond, glm::vec3 origin, std::vector<PackedPose> samples);

private:
    glm::vec3 position(std::size_t index) const;
    glm::quat rotation(std::size_t index) const;

    float rate_;
    glm::vec3 origin_{0.0f};
    std::vector<PackedPose> samples_;
    bool overflowed_ = false;
};

}  // namespace engine
