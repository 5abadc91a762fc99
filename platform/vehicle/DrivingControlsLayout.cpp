#include "platform/vehicle/DrivingControlsLayout.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

namespace engine {

namespace {

// Thumb-sized targets on the canvas's 1280x720 reference, clear of the screen's edges.
constexpr float kMargin = 36.0f;
constexpr float kGap = 24.0f;
constexpr float kSmallestScale = 0.5f;
constexpr const char* kSteerLeft = "SteerLeft";
constexpr const char* kSteerRight = "SteerRight";
constexpr float kScaleStep = 0.05f;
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
        auto index = static_cast<std::size_t>(hit - placed.begin());
        // What must stay in view is neither covered nor climbed over: this place will not do.
        if (index >= keptClear_.size() && index < keptClear_.size() + keptInView_.size()) return std::nullopt;
        // A kept-clear area is passed over, never under: sliding along the bottom past a banner would only
        // crowd the controls on its other side.
        glm::vec2 way = index < keptClear_.size() ? glm::vec2(0.0f, 1.0f) : away;
        glm::vec2 shift = way.x > 0.0f   ? glm::vec2(hit->max.x + gap_ - p.min.x, 0.0f)
                          : way.x < 0.0f ? glm::vec2(hit->min.x - gap_ - p.max.x, 0.0f)
                          : way.y > 0.0f ? glm::vec2(0.0f, hit->max.y + gap_ - p.min.y)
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
    // Where the middle is to be kept in view: beside it, a car's width out, over the pedals' row and the
    // steering's, so that they keep their places under the thumbs.
    const float besideMiddle = 140.0f + kGap + kSpeedometerSize.x * 0.5f;
    // High enough that a thumb-grown brake lifted over a banner still passes under it.
    const float overThePedals = kMargin + kGasSize + kGap + 90.0f;
    Control speedometer{"Speedometer",
                        kSpeedometerSize,
                        {Spot{kBottomMiddle, {0.0f, kGap}}, Spot{kBottomMiddle, {besideMiddle, overThePedals}},
                         Spot{kBottomMiddle, {-besideMiddle, overThePedals}}},
                        false};

    // The dial is placed first and keeps the bottom middle (over a banner, when one is kept clear): the
    // controls round it give way, so it never climbs over a crowd of them into the HUD's readouts.
    DrivingControlsLayout layout;
    std::vector<Control>& buttons = layout.modes_[index(OnScreenSteering::Buttons)];
    buttons = {speedometer};
    buttons.insert(buttons.end(), pedals.begin(), pedals.end());
    buttons.push_back(round(kSteerLeft, kSteerSize, kLowerLeft, {kMargin, kMargin}));
    buttons.push_back(round(kSteerRight, kSteerSize, kLowerLeft, {kMargin + kSteerSize + kGap, kMargin}));
    std::vector<Control>& wheel = layout.modes_[index(OnScreenSteering::Wheel)];
    wheel = {speedometer};
    wheel.insert(wheel.end(), pedals.begin(), pedals.end());
    wheel.push_back(round("Wheel", kWheelSize, kLowerLeft, {kMargin, kMargin}));
    std::vector<Control>& tilt = layout.modes_[index(OnScreenSteering::Tilt)];
    tilt = {speedometer};
    tilt.insert(tilt.end(), pedals.begin(), pedals.end());
    return layout;
}

const std::vector<DrivingControlsLayout::Control>& DrivingControlsLayout::controls(
    OnScreenSteering mode) const {
    return modes_.at(index(mode));
}

void DrivingControlsLayout::place(OnScreenSteering mode, const std::string& control,
                                  std::vector<Spot> spots) {
    if (spots.empty()) throw std::invalid_argument("no place given for the control '" + control + "'");
    find(mode, control).spots = std::move(spots);
    ++revision_;
}

void DrivingControlsLayout::replace(OnScreenSteering mode, const Control& control) {
    if (control.spots.empty())
        throw std::invalid_argument("no place given for the control '" + control.name + "'");
    find(mode, control.name) = control;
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

void DrivingControlsLayout::setKeptClear(std::vector<Placed> areas) {
    if (areas == keptClear_) return;
    keptClear_ = std::move(areas);
    ++revision_;
}

void DrivingControlsLayout::setKeptInView(std::vector<Placed> areas) {
    if (areas == keptInView_) return;
    keptInView_ = std::move(areas);
    ++revision_;
}

DrivingControlsLayout::Area DrivingControlsLayout::safeRect(glm::vec2 canvasSize) const {
    return {{safeArea_.left, safeArea_.bottom}, canvasSize - glm::vec2(safeArea_.right, safeArea_.top)};
}

glm::vec2 DrivingControlsLayout::shownSize(const Control& c) const {
    return c.touched ? glm::max(c.scaledSize(), glm::vec2(minimumTouchSize_)) : c.scaledSize();
}

DrivingControlsLayout::Placed DrivingControlsLayout::at(const Control& c, const Spot& spot,
                                                        glm::vec2 canvasSize) const {
    Area area = safeRect(canvasSize);
    glm::vec2 size = shownSize(c);
    glm::vec2 pivot = area.low + spot.corner * (area.high - area.low) + spot.position;
    glm::vec2 min = pivot - spot.corner * size;
    return Placed{c.name, min, min + size};
}

std::vector<DrivingControlsLayout::Placed> DrivingControlsLayout::arrange(OnScreenSteering mode,
                                                                          glm::vec2 canvasSize) const {
    Area area = safeRect(canvasSize);
    auto inside = [&](const Placed& p) { return area.contains(p); };

    std::vector<Placed> placed = keptClear_;
    placed.insert(placed.end(), keptInView_.begin(), keptInView_.end());
    const std::size_t areas = placed.size();
    for (const Control& c : controls(mode)) {
        bool fitted = false;
        for (const Spot& spot : c.spots) {
            // Along its edge or up over what is in the way, whichever moves it less (along the edge when
            // they tie): a control stacked over one that had to rise rises with it rather than wander off.
            Placed wanted = at(c, spot, canvasSize);
            std::optional<Placed> along = slideClear(wanted, yieldDirection(spot.corner), placed, inside);
            std::optional<Placed> up = slideClear(wanted, glm::vec2(0.0f, 1.0f), placed, inside);
            auto moved = [&](const Placed& p) { return glm::length(p.min - wanted.min); };
            std::optional<Placed> p = along && (!up || moved(*along) <= moved(*up)) ? along : up;
            if (p) {
                placed.push_back(*p);
                fitted = true;
                break;
            }
        }
        if (!fitted) placed.push_back(at(c, c.spots.front(), canvasSize));
    }
    placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(areas));
    return placed;
}

float DrivingControlsLayout::scaleOfStep(int step) {
    return kSmallestScale + kScaleStep * static_cast<float>(std::clamp(step, 0, kScaleSteps));
}

int DrivingControlsLayout::stepOfScale(float scale) {
    if (!(scale == scale)) return stepOfScale(1.0f);
    float steps = std::round((scale - kSmallestScale) / kScaleStep);
    return static_cast<int>(std::clamp(steps, 0.0f, static_cast<float>(kScaleSteps)));
}

bool DrivingControlsLayout::clear(const Placed& p, const std::vector<Placed>& others) const {
    // The same hair under the gap that arranging allows, so a legal layout arranges as it stands.
    float clearance = gap_ - 0.01f;
    return std::none_of(others.begin(), others.end(), [&](const Placed& q) {
        return q.name != p.name && p.overlaps(Placed{q.name, q.min - clearance, q.max + clearance});
    });
}

bool DrivingControlsLayout::legal(OnScreenSteering mode, glm::vec2 canvasSize) const {
    Area area = safeRect(canvasSize);
    std::vector<Placed> placed;
    for (const Control& c : controls(mode)) placed.push_back(at(c, c.spots.front(), canvasSize));
    return std::all_of(placed.begin(), placed.end(), [&](const Placed& p) {
        return area.contains(p) && clear(p, placed);
    });
}

DrivingControlsLayout::Spot DrivingControlsLayout::spotFor(const Placed& place, glm::vec2 canvasSize) const {
    Area area = safeRect(canvasSize);
    glm::vec2 extent = area.high - area.low;
    glm::vec2 centre = place.center() - area.low;
    // Pinned by the nearest of the bottom corners (or the bottom middle), so it keeps its distance from
    // that side on any screen; thumbs reach up from the bottom edge, so that is the edge to keep.
    glm::vec2 corner{centre.x < extent.x / 3.0f ? 0.0f : centre.x > extent.x * 2.0f / 3.0f ? 1.0f : 0.5f, 0.0f};
    glm::vec2 size = place.max - place.min;
    return Spot{corner, place.min + corner * size - (area.low + corner * extent)};
}

DrivingControlsLayout::Control& DrivingControlsLayout::find(OnScreenSteering mode, const std::string& control) {
    std::vector<Control>& controls = modes_.at(index(mode));
    auto found =
        std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.name == control; });
    if (found == controls.end())
        throw std::invalid_argument("this steering mode shows no control '" + control + "'");
    return *found;
}

DrivingControlsLayout::Control& DrivingControlsLayout::pinnedFor(OnScreenSteering mode, const std::string& control,
                                                                 glm::vec2 canvasSize) {
    // Found first, so an edit of a control the mode does not show changes nothing; pinning only sets each
    // control's spots, so the reference still names it afterwards.
    Control& c = find(mode, control);
    pin(mode, canvasSize);
    return c;
}

void DrivingControlsLayout::pin(OnScreenSteering mode, glm::vec2 canvasSize) {
    std::vector<Placed> placed = arrange(mode, canvasSize);
    std::vector<Control>& controls = modes_.at(index(mode));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        Spot spot = spotFor(placed[i], canvasSize);
        spot.position = glm::round(spot.position);
        controls[i].spots = {spot};
    }
}

std::optional<DrivingControlsLayout::Spot> DrivingControlsLayout::nearestLegal(const Control& c,
                                                                                 const Placed& wanted,
                                                                                 glm::vec2 canvasSize,
                                                                                 OnScreenSteering mode) const {
    Area area = safeRect(canvasSize);
    glm::vec2 size = wanted.max - wanted.min;
    if (size.x > area.high.x - area.low.x || size.y > area.high.y - area.low.y) return std::nullopt;
    // Pinned, every other control stands on its one spot.
    std::vector<Placed> others;
    for (const Control& o : controls(mode))
        if (o.name != c.name) others.push_back(at(o, o.spots.front(), canvasSize));

    auto clampedIn = [&](Placed p) {
        glm::vec2 min = glm::clamp(p.min, area.low, area.high - size);
        return Placed{p.name, min, min + size};
    };
    // Where it was wanted, then beside each control in the way, then beside what is in the way there.
    std::vector<Placed> candidates{clampedIn(wanted)};
    for (int round = 0; round < 2; ++round) {
        std::vector<Placed> beside;
        for (const Placed& p : candidates)
            for (const Placed& o : others) {
                if (clear(p, {o})) continue;
                for (glm::vec2 min : {glm::vec2(o.min.x - gap_ - size.x, p.min.y), glm::vec2(o.max.x + gap_, p.min.y),
                                      glm::vec2(p.min.x, o.min.y - gap_ - size.y), glm::vec2(p.min.x, o.max.y + gap_)})
                    beside.push_back(clampedIn(Placed{p.name, min, min + size}));
            }
        candidates.insert(candidates.end(), beside.begin(), beside.end());
    }

    std::optional<Spot> best;
    float bestDistance = 0.0f;
    for (const Placed& candidate : candidates) {
        Spot spot = spotFor(candidate, canvasSize);
        // Stored positions are whole design pixels: of the four roundings, keep the nearest legal one.
        for (int rounding = 0; rounding < 4; ++rounding) {
            glm::vec2 down = glm::floor(spot.position), up = glm::ceil(spot.position);
            Spot whole{spot.corner, {rounding & 1 ? up.x : down.x, rounding & 2 ? up.y : down.y}};
            Placed p = at(c, whole, canvasSize);
            if (!area.contains(p) || !clear(p, others)) continue;
            glm::vec2 d = p.center() - wanted.center();
            float distance = d.x * d.x + d.y * d.y;
            if (!best || distance < bestDistance) {
                best = whole;
                bestDistance = distance;
            }
        }
    }
    return best;
}

DrivingControlsLayout::Edit DrivingControlsLayout::move(OnScreenSteering mode, const std::string& control,
                                                        glm::vec2 centre, glm::vec2 canvasSize) {
    Control& c = pinnedFor(mode, control, canvasSize);
    glm::vec2 half = shownSize(c) * 0.5f;
    Placed wanted{c.name, centre - half, centre + half};
    std::optional<Spot> spot = nearestLegal(c, wanted, canvasSize, mode);
    ++revision_;
    if (!spot) return Edit::Refused;
    c.spots = {*spot};
    glm::vec2 miss = at(c, *spot, canvasSize).center() - centre;
    // Whole pixels are as near as a wish gets.
    return std::abs(miss.x) <= 1.0f && std::abs(miss.y) <= 1.0f ? Edit::Done : Edit::Clamped;
}

DrivingControlsLayout::Edit DrivingControlsLayout::resize(OnScreenSteering mode, const std::string& control,
                                                          float scale, glm::vec2 canvasSize) {
    Control& c = pinnedFor(mode, control, canvasSize);
    int step = stepOfScale(scale);
    // No smaller than a thumb hits: the smallest whole step whose sides both reach the minimum.
    if (c.touched)
        while (step < kScaleSteps && glm::any(glm::lessThan(c.size * scaleOfStep(step), glm::vec2(minimumTouchSize_))))
            ++step;
    bool asked = std::abs(scaleOfStep(step) - scale) < kScaleStep * 0.5f;
    Placed before = at(c, c.spots.front(), canvasSize);
    const float kept = c.scale;
    const int from = stepOfScale(kept);
    // Where the size asked for has no room, the nearest size towards the one it had that has.
    std::optional<Spot> spot;
    for (int tried = step;; tried += tried > from ? -1 : 1) {
        c.scale = scaleOfStep(tried);
        glm::vec2 half = shownSize(c) * 0.5f;
        spot = nearestLegal(c, Placed{c.name, before.center() - half, before.center() + half}, canvasSize, mode);
        if (spot) {
            asked = asked && tried == step;
            break;
        }
        if (tried == from) break;
    }
    ++revision_;
    if (!spot) {
        c.scale = kept;
        return Edit::Refused;
    }
    c.spots = {*spot};
    glm::vec2 moved = at(c, *spot, canvasSize).center() - before.center();
    return asked && std::abs(moved.x) <= 1.0f && std::abs(moved.y) <= 1.0f ? Edit::Done : Edit::Clamped;
}

void DrivingControlsLayout::mirror() {
    for (std::vector<Control>& controls : modes_) {
        for (Control& c : controls)
            for (Spot& spot : c.spots) {
                spot.corner.x = 1.0f - spot.corner.x;
                spot.position.x = -spot.position.x;
            }
        // The picture flips, not what the buttons mean: left still steers from the left of the pair.
        auto named = [&](const char* name) {
            return std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.name == name; });
        };
        auto left = named(kSteerLeft), right = named(kSteerRight);
        if (left != controls.end() && right != controls.end()) {
            std::swap(left->spots, right->spots);
            std::swap(left->scale, right->scale);
        }
    }
    ++revision_;
}

void DrivingControlsLayout::takePlaces(const DrivingControlsLayout& other) {
    modes_ = other.modes_;
    ++revision_;
}

}  // namespace engine
