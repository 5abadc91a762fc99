#include "platform/vehicle/DrivingControlsLayout.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include <glm/common.hpp>

namespace engine {

namespace {

// Thumb-sized targets on the canvas's 1280x720 reference, clear of the screen's edges.
constexpr float kMargin = 36.0f;
constexpr float kGap = 24.0f;
constexpr float kGasSize = 170.0f;
constexpr float kBrakeSize = 140.0f;
constexpr float kHandbrakeSize = 110.0f;
constexpr float kGearSize = 84.0f;
constexpr float kSteerSize = 150.0f;
constexpr float kWheelSize = 280.0f;
// The speedometer's dial, its gear inside.
constexpr glm::vec2 kSpeedometerSize{180.0f, 180.0f};

constexpr glm::vec2 kLowerLeft{0.0f, 0.0f};
constexpr glm::vec2 kLowerRight{1.0f, 0.0f};
constexpr glm::vec2 kBottomMiddle{0.5f, 0.0f};

std::size_t index(OnScreenSteering mode) {
    return static_cast<std::size_t>(mode);
}

/// Which way a control in this corner gives way: off its side edge towards the middle, or up.
glm::vec2 yieldDirection(glm::vec2 corner) {
    if (corner.x < 0.5f) return {1.0f, 0.0f};
    if (corner.x > 0.5f) return {-1.0f, 0.0f};
    return {0.0f, corner.y > 0.5f ? -1.0f : 1.0f};
}

}  // namespace

std::optional<DrivingControlsLayout::Placed> DrivingControlsLayout::slideClear(
    Placed p, glm::vec2 away, const std::vector<Placed>& placed,
    const std::function<bool(const Placed&)>& inside) const {
    // A hair under the gap, so controls laid out exactly a gap apart do not count as touching.
    float clearance = gap_ - 0.01f;
    // Each slide clears one control for good, so this ends within as many steps as are placed.
    for (std::size_t step = 0; step <= placed.size() && inside(p); ++step) {
        auto hit = std::find_if(placed.begin(), placed.end(), [&](const Placed& q) {
            return p.overlaps(Placed{q.name, q.min - clearance, q.max + clearance});
        });
        if (hit == placed.end()) return p;
        glm::vec2 shift = away.x > 0.0f   ? glm::vec2(hit->max.x + gap_ - p.min.x, 0.0f)
                          : away.x < 0.0f ? glm::vec2(hit->min.x - gap_ - p.max.x, 0.0f)
                          : away.y > 0.0f ? glm::vec2(0.0f, hit->max.y + gap_ - p.min.y)
                                          : glm::vec2(0.0f, hit->min.y - gap_ - p.max.y);
        p.min += shift;
        p.max += shift;
    }
    return std::nullopt;
}

bool DrivingControlsLayout::Placed::overlaps(const Placed& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

DrivingControlsLayout DrivingControlsLayout::standard() {
    auto round = [](const char* name, float size, glm::vec2 corner, glm::vec2 position) {
        return Control{name, glm::vec2(size), {Spot{corner, position}}};
    };
    float brakeX = kMargin + kGasSize + kGap;
    float handbrakeX = kMargin + (kGasSize - kHandbrakeSize) * 0.5f;
    float handbrakeY = kMargin + kGasSize + kGap;
    float gearsY = handbrakeY + kHandbrakeSize + kGap;
    std::vector<Control> pedals{
        round("Gas", kGasSize, kLowerRight, {-kMargin, kMargin}),
        round("Brake", kBrakeSize, kLowerRight, {-brakeX, kMargin}),
        round("Handbrake", kHandbrakeSize, kLowerRight, {-handbrakeX, handbrakeY}),
        round("GearUp", kGearSize, kLowerRight, {-kMargin, gearsY}),
        round("GearDown", kGearSize, kLowerRight, {-(kMargin + kGearSize + kGap), gearsY}),
    };
    Control speedometer{"Speedometer", kSpeedometerSize, {Spot{kBottomMiddle, {0.0f, kGap}}}, false};

    DrivingControlsLayout layout;
    std::vector<Control>& buttons = layout.modes_[index(OnScreenSteering::Buttons)];
    buttons = pedals;
    buttons.push_back(round("SteerLeft", kSteerSize, kLowerLeft, {kMargin, kMargin}));
    buttons.push_back(round("SteerRight", kSteerSize, kLowerLeft, {kMargin + kSteerSize + kGap, kMargin}));
    buttons.push_back(speedometer);
    std::vector<Control>& wheel = layout.modes_[index(OnScreenSteering::Wheel)];
    wheel = pedals;
    wheel.push_back(round("Wheel", kWheelSize, kLowerLeft, {kMargin, kMargin}));
    wheel.push_back(speedometer);
    std::vector<Control>& tilt = layout.modes_[index(OnScreenSteering::Tilt)];
    tilt = pedals;
    tilt.push_back(speedometer);
    return layout;
}

const std::vector<DrivingControlsLayout::Control>& DrivingControlsLayout::controls(
    OnScreenSteering mode) const {
    return modes_.at(index(mode));
}

void DrivingControlsLayout::place(OnScreenSteering mode, const std::string& control,
                                  std::vector<Spot> spots) {
    if (spots.empty()) throw std::invalid_argument("no place given for the control '" + control + "'");
    std::vector<Control>& controls = modes_.at(index(mode));
    auto found =
        std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.name == control; });
    if (found == controls.end())
        throw std::invalid_argument("this steering mode shows no control '" + control + "'");
    found->spots = std::move(spots);
    ++revision_;
}

void DrivingControlsLayout::place(const std::string& control, const std::vector<Spot>& spots) {
    bool any = false;
    for (OnScreenSteering mode :
         {OnScreenSteering::Buttons, OnScreenSteering::Wheel, OnScreenSteering::Tilt}) {
        const std::vector<Control>& shown = controls(mode);
        if (std::any_of(shown.begin(), shown.end(), [&](const Control& c) { return c.name == control; })) {
            place(mode, control, spots);
            any = true;
        }
    }
    if (!any) throw std::invalid_argument("no steering mode shows a control '" + control + "'");
}

void DrivingControlsLayout::setMinimumTouchSize(float designPixels) {
    float size = std::max(0.0f, designPixels);
    if (size == minimumTouchSize_) return;
    minimumTouchSize_ = size;
    ++revision_;
}

void DrivingControlsLayout::setSafeArea(const Insets& insets) {
    safeArea_ = insets;
    ++revision_;
}

std::vector<DrivingControlsLayout::Placed> DrivingControlsLayout::arrange(OnScreenSteering mode,
                                                                          glm::vec2 canvasSize) const {
    glm::vec2 low{safeArea_.left, safeArea_.bottom};
    glm::vec2 high = canvasSize - glm::vec2(safeArea_.right, safeArea_.top);
    auto at = [&](const Control& c, const Spot& spot) {
        glm::vec2 size = c.touched ? glm::max(c.size, glm::vec2(minimumTouchSize_)) : c.size;
        glm::vec2 pivot = low + spot.corner * (high - low) + spot.position;
        glm::vec2 min = pivot - spot.corner * size;
        return Placed{c.name, min, min + size};
    };
    auto inside = [&](const Placed& p) {
        return p.min.x >= low.x && p.min.y >= low.y && p.max.x <= high.x && p.max.y <= high.y;
    };

    std::vector<Placed> placed;
    for (const Control& c : controls(mode)) {
        bool fitted = false;
        for (const Spot& spot : c.spots) {
            // Along its edge first; where the row is full, up over what is in the way.
            for (glm::vec2 away : {yieldDirection(spot.corner), glm::vec2(0.0f, 1.0f)}) {
                std::optional<Placed> p = slideClear(at(c, spot), away, placed, inside);
                if (p) {
                    placed.push_back(*p);
                    fitted = true;
                    break;
                }
            }
            if (fitted) break;
        }
        if (!fitted) placed.push_back(at(c, c.spots.front()));
    }
    return placed;
}

}  // namespace engine
