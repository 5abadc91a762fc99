#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/ParkingGuide.h"

namespace engine {
class VehicleController;
}

/// A parking camera's guide lines on the ground, in parking levels: from the rear wheels while the
/// vehicle rolls backwards, from the front wheels while it is in the bay's approach area. Each line is
/// a chain of flat strips, the nearest metre in orange and the rest in sky blue (told apart by every
/// kind of colour vision, and by brightness too). The strips are made once; each frame only moves them.
class ParkingGuideLines : public engine::Component {
public:
    static constexpr float kLength = 3.0f;
    /// Rolling backwards faster than this, m/s, shows the rear lines.
    static constexpr float kReversingSpeed = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void inspect(engine::InspectFields& out) const override;

    /// The lines drawn this frame (meaningful while `shown`).
    const engine::ParkingGuide& guide() const { return guide_; }
    bool shown() const { return shown_; }

private:
    static constexpr int kStrips = engine::ParkingGuide::kPoints - 1;

    void vehicleChosen(engine::ObjectRef vehicle);
    void approach(bool inside) { inApproach_ = inside; }
    void ended() { over_ = true; }
    void show(bool visible);
    void place(const engine::ParkingGuide::Line& line, const std::array<engine::ObjectRef, kStrips>& strips);

    engine::ObjectRef vehicle_;
    engine::Handle<engine::VehicleController> controller_;
    std::array<engine::ObjectRef, kStrips> left_{};
    std::array<engine::ObjectRef, kStrips> right_{};
    engine::ParkingGuide guide_;
    float wheelbase_ = 0.0f, halfTrack_ = 0.0f, rearAxle_ = 0.0f, ground_ = 0.0f;
    bool inApproach_ = false;
    bool over_ = false;
    bool shown_ = true;
};
