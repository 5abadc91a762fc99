/*
 * Builds a round dial from UI shapes and text, then updates it in place. build creates the child
 * objects once and keeps handles to the parts that move or change; show writes a new reading
 * through them, skipping a handle that gives null. The arc, the ticks and the needle share one
 * mapping from a share of the scale to an angle, so they line up only as long as all of them go
 * through kSweep and degreesAt.
 */
#include "platform/vehicle/SpeedometerDial.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace engine {

namespace {

// Shares of the dial's diameter.
constexpr float kScale = 0.92f;  ///< the scale's ring, outer edge
constexpr float kFigures = 0.29f;
constexpr float kUnit = 0.095f;
constexpr float kUnitBelow = 0.2f;
constexpr float kGearBadge = 0.22f;
constexpr float kGearBelow = 0.36f;
// Keep this even, so that the divider at the end of the scale also gets a major mark. Eight steps
// over 270 degrees put the dividers 33.75 degrees apart.
constexpr int kTickSteps = 8;
/// From here on the arc turns red: the limiter is near.
constexpr float kRedline = 0.9f;

constexpr glm::vec4 kTrack{1.0f, 1.0f, 1.0f, 0.16f};
constexpr glm::vec4 kTickShade{0.05f, 0.06f, 0.09f, 0.9f};

/// Where the scale starts, counter-clockwise from the top (the lower left), in degrees.
constexpr float kStartDegrees = SpeedometerDial::kSweep * 180.0f;

/// A child centred `offset` from the middle of `parent`, `size` big, turned `degrees` counter-clockwise.
UiRect& part(SceneObject& parent, const char* name, glm::vec2 offset, glm::vec2 size, float degrees = 0.0f) {
    SceneObject& o = parent.createChild(name);
    auto& rect = o.addComponent<UiRect>();
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    rect.localRotation = degrees;
    return rect;
}

UiImage& paint(UiRect& rect, UiShape shape, glm::vec4 color) {
    auto& image = rect.object().addComponent<UiImage>();
    image.shape = shape;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

UiText& write(SceneObject& o, const char* text, float size, glm::vec4 color) {
    auto& t = o.addComponent<UiText>(text);
    t.fontSize = size;
    t.color = color;
    return t;
}

/// The ring of the scale, filled clockwise from its start by `share`.
UiImage& scaleRing(SceneObject& dial, const char* name, float diameter, glm::vec4 color, float share) {
    // The share here is of a full turn, not of the scale: a full scale is kSweep (0.75), and
    // passing 1 would close the ring across the opening at the bottom.
    UiImage& ring = paint(part(dial, name, glm::vec2(0.0f), glm::vec2(diameter), kStartDegrees), UiShape::Ring, color);
    ring.fill = UiFill::Radial;
    ring.setFillAmount(share);
    return ring;
}

/// A ring's turn counter-clockwise from the top, for `share` of the scale.
float degreesAt(float share) {
    // Share 0 gives 135 degrees (lower left), 0.5 gives 0 (the top) and 1 gives -135 (lower
    // right); the angle falls as the share rises because positive degrees turn counter-clockwise.
    return kStartDegrees - share * SpeedometerDial::kSweep * 360.0f;
}

}  // namespace

SpeedometerDial& SpeedometerDial::build(SceneObject& parent, const std::string& name, float diameter) {
    SceneObject& object = parent.createChild(name);
    object.addComponent<UiRect>().sizeDelta = glm::vec2(diameter);
    auto& face = object.addComponent<UiImage>();
    face.shape = UiShape::Circle;
    face.color = ui_palette::kFace;
    face.raycastTarget = false;

    float ring = diameter * kScale;
    // The band's inner edge follows from the ring shape's own fraction, so dividers, marks and
    // needle stay on the ring if that shape changes.
    float outer = ring * 0.5f, inner = outer * kUiRingInnerFraction, band = outer - inner;
    scaleRing(object, "Track", ring, kTrack, kSweep);
    auto& dial = object.addComponent<SpeedometerDial>();
    dial.arc_ = scaleRing(object, "Arc", ring, ui_palette::kAccent, 0.0f);

    // Dark dividers cut the band into even steps; the major ones also mark the scale inside it.
    SceneObject& ticks = part(object, "Ticks", glm::vec2(0.0f), glm::vec2(diameter)).object();
    // Inclusive of the last step: eight steps need nine dividers, one at each end of the scale.
    for (int i = 0; i <= kTickSteps; ++i) {
        float degrees = degreesAt(static_cast<float>(i) / kTickSteps);
        // Unit vector from the centre towards the tick, for an angle counted counter-clockwise
        // from the top: 0 gives (0, 1), 135 gives about (-0.71, -0.71).
        glm::vec2 outward{-std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
        paint(part(ticks, "Divider", outward * (inner + band * 0.5f), {diameter * 0.014f, band + 2.0f}, degrees),
              UiShape::Rect, kTickShade);
        if (i % 2 == 0) {
            float length = band * 0.45f;
            // The mark's outer end stops 3 pixels short of the band, whatever the dial's size.
            paint(part(ticks, "Mark", outward * (inner - length * 0.5f - 3.0f), {diameter * 0.016f, length}, degrees),
                  UiShape::Rect, ui_palette::kSoftText);
        }
    }

    // An unpainted rect as large as the dial and centred on it: turning it carries the off-centre
    // tip around the scale, so show only has to set one angle.
    UiRect& needle = part(object, "Needle", glm::vec2(0.0f), glm::vec2(diameter), degreesAt(0.0f));
    // Half as long again as the band is wide, the tip sticks out by a quarter of the band on
    // either side.
    paint(part(needle.object(), "Tip", {0.0f, inner + band * 0.5f}, {diameter * 0.035f, band * 1.5f}),
          UiShape::Rect, ui_palette::kIcon);
    dial.needle_ = needle;

    // The figures sit on the dial's own object, not on a child, so they are centred on the face.
    dial.figures_ = write(object, "0", diameter * kFigures, ui_palette::kText);
    dial.unit_ = write(part(object, "Unit", {0.0f, -diameter * kUnitBelow}, {diameter * 0.5f, diameter * 0.13f}).object(),
                       "km/h", diameter * kUnit, ui_palette::kSoftText);
    UiRect& badge = part(object, "Gear", {0.0f, -diameter * kGearBelow}, glm::vec2(diameter * kGearBadge));
    paint(badge, UiShape::Circle, ui_palette::kPanel);
    dial.gear_ = write(badge.object(), "N", diameter * kGearBadge * 0.6f, ui_palette::kText);
    return dial;
}

void SpeedometerDial::show(float share, long figures, const char* unit, const std::string& gear) {
    // The clamp alone would let NaN through, since comparisons with it are false, and the needle's
    // angle would become NaN too; a 0/0 from the caller therefore reads as an empty scale. The
    // figures are not clamped and may run past the end of the scale.
    share_ = std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 1.0f);
    if (UiImage* arc = arc_.get()) {
        // Converts to a share of the full turn: half the scale fills 0.375 of the ring, ending at
        // the top where the needle stands.
        arc->setFillAmount(share_ * kSweep);
        arc->color = share_ >= kRedline ? ui_palette::kStop : ui_palette::kAccent;
    }
    if (UiRect* needle = needle_.get()) needle->localRotation = degreesAt(share_);
    if (UiText* text = figures_.get()) text->text = std::to_string(figures);
    // The unit must not be null, as it is compared as text; an unchanged string is left untouched.
    if (UiText* text = unit_.get(); text && text->text != unit) text->text = unit;
    if (UiText* text = gear_.get(); text && text->text != gear) text->text = gear;
}

}  // namespace engine
