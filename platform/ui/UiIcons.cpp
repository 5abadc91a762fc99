#include "platform/ui/UiIcons.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

/// Shapes in a unit box: (0, 0) lower left, (1, 1) upper right, sizes as shares of the box.
class IconPainter {
public:
    IconPainter(SceneObject& icon, float size, glm::vec4 color) : icon_(icon), size_(size), color_(color) {}

    UiImage& shape(glm::vec2 centre, glm::vec2 extent, float degrees, UiShape kind, glm::vec4 color) {
        SceneObject& part = icon_.createChild("Part");
        auto& rect = part.addComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.anchoredPosition = centre * size_;
        rect.sizeDelta = extent * size_;
        rect.localRotation = degrees;
        auto& image = part.addComponent<UiImage>();
        image.shape = kind;
        image.color = color;
        image.raycastTarget = false;
        return image;
    }
    /// A bar from `a` to `b`, `thickness` wide, with round ends.
    void bar(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
        glm::vec2 d = b - a;
        shape((a + b) * 0.5f, {glm::length(d), thickness}, glm::degrees(std::atan2(d.y, d.x)), UiShape::Rect, color);
        disc(a, thickness, color);
        disc(b, thickness, color);
    }
    void bar(glm::vec2 a, glm::vec2 b, float thickness) { bar(a, b, thickness, color_); }
    void disc(glm::vec2 centre, float diameter, glm::vec4 color) {
        shape(centre, glm::vec2(diameter), 0.0f, UiShape::Circle, color);
    }
    void block(glm::vec2 centre, glm::vec2 extent, float degrees = 0.0f) {
        shape(centre, extent, degrees, UiShape::Rect, color_);
    }
    void groove(glm::vec2 centre, glm::vec2 extent, float degrees = 0.0f) {
        shape(centre, extent, degrees, UiShape::Rect, ui_palette::kIconShade);
    }
    void ring(glm::vec2 centre, float diameter) { shape(centre, glm::vec2(diameter), 0.0f, UiShape::Ring, color_); }
    /// A ring open at the top by `gap` of a turn.
    void openRing(glm::vec2 centre, float diameter, float gap) { arc(centre, diameter, -gap * 180.0f, 1.0f - gap); }
    /// `share` of a ring centred on its top.
    void topArc(glm::vec2 centre, float diameter, float share) { arc(centre, diameter, share * 180.0f, share); }
    glm::vec4 color() const { return color_; }

private:
    /// The fill runs clockwise from the ring's top, so the ring is turned to start where the arc does.
    void arc(glm::vec2 centre, float diameter, float startDegrees, float share) {
        UiImage& ring = shape(centre, glm::vec2(diameter), startDegrees, UiShape::Ring, color_);
        ring.fill = UiFill::Radial;
        ring.setFillAmount(share);
    }

    SceneObject& icon_;
    float size_;
    glm::vec4 color_;
};

/// A chevron pointing along `direction` (unit), centred in the box.
void chevron(IconPainter& p, glm::vec2 direction) {
    glm::vec2 side(-direction.y, direction.x);
    glm::vec2 centre(0.5f), tip = centre + direction * 0.2f;
    p.bar(tip, centre - direction * 0.12f + side * 0.3f, 0.15f);
    p.bar(tip, centre - direction * 0.12f - side * 0.3f, 0.15f);
}

}  // namespace

SceneObject& addIcon(SceneObject& parent, UiIcon icon, float size, glm::vec4 color) {
    SceneObject& holder = parent.createChild("Icon");
    auto& box = holder.addComponent<UiRect>();
    box.sizeDelta = glm::vec2(size);
    IconPainter p(holder, size, color);
    switch (icon) {
        case UiIcon::ArrowLeft:
            chevron(p, {-1, 0});
            break;
        case UiIcon::ArrowRight:
            chevron(p, {1, 0});
            break;
        case UiIcon::ArrowUp:
            chevron(p, {0, 1});
            break;
        case UiIcon::ArrowDown:
            chevron(p, {0, -1});
            break;
        case UiIcon::Gas:
            // A tall, slim pedal with grip ribs, leaning the way a foot presses it.
            p.block({0.5f, 0.52f}, {0.36f, 0.66f}, -8.0f);
            for (float y : {0.36f, 0.5f, 0.64f}) p.groove({0.5f + (y - 0.5f) * 0.14f, y}, {0.24f, 0.045f}, -8.0f);
            break;
        case UiIcon::Brake:
            p.block({0.5f, 0.5f}, {0.62f, 0.44f});
            for (float y : {0.42f, 0.58f}) p.groove({0.5f, y}, {0.46f, 0.05f});
            break;
        case UiIcon::Handbrake:
            p.bar({0.28f, 0.26f}, {0.66f, 0.68f}, 0.14f);
            p.disc({0.7f, 0.72f}, 0.26f, color);
            p.bar({0.18f, 0.18f}, {0.5f, 0.18f}, 0.08f);
            break;
        case UiIcon::Pause:
            p.block({0.37f, 0.5f}, {0.14f, 0.56f});
            p.block({0.63f, 0.5f}, {0.14f, 0.56f});
            break;
        case UiIcon::Camera:
            p.block({0.5f, 0.46f}, {0.7f, 0.44f});
            p.block({0.5f, 0.72f}, {0.24f, 0.1f});
            p.shape({0.5f, 0.46f}, glm::vec2(0.3f), 0.0f, UiShape::Circle, ui_palette::kIconShade);
            p.ring({0.5f, 0.46f}, 0.22f);
            break;
        case UiIcon::GearLever:
            // The shift pattern behind a stick with a round knob.
            for (float x : {0.22f, 0.5f, 0.78f}) p.bar({x, 0.26f}, {x, 0.7f}, 0.09f, p.color() * glm::vec4(1, 1, 1, 0.6f));
            p.bar({0.22f, 0.48f}, {0.78f, 0.48f}, 0.09f, p.color() * glm::vec4(1, 1, 1, 0.6f));
            p.bar({0.5f, 0.48f}, {0.64f, 0.72f}, 0.13f);
            p.disc({0.64f, 0.74f}, 0.28f, color);
            break;
        case UiIcon::SteeringWheel:
            p.ring({0.5f, 0.5f}, 0.8f);
            p.disc({0.5f, 0.45f}, 0.22f, color);
            p.bar({0.16f, 0.52f}, {0.84f, 0.52f}, 0.09f);
            p.bar({0.5f, 0.45f}, {0.5f, 0.12f}, 0.09f);
            break;
        case UiIcon::SteerButtons:
            // The two steering buttons, side by side.
            for (float side : {-1.0f, 1.0f}) {
                glm::vec2 tip{0.5f + side * 0.4f, 0.5f};
                for (float up : {-1.0f, 1.0f}) p.bar(tip, {0.5f + side * 0.12f, 0.5f + up * 0.24f}, 0.12f);
            }
            break;
        case UiIcon::Tilt:
            // A phone leaning over, its screen dark, under an arc of the way it rocks.
            p.block({0.5f, 0.42f}, {0.36f, 0.62f}, -28.0f);
            p.groove({0.5f, 0.42f}, {0.24f, 0.46f}, -28.0f);
            p.topArc({0.5f, 0.46f}, 1.0f, 0.2f);
            break;
        case UiIcon::Power:
            p.openRing({0.5f, 0.46f}, 0.74f, 0.2f);
            p.bar({0.5f, 0.52f}, {0.5f, 0.9f}, 0.12f);
            break;
    }
    return holder;
}

SceneObject& addRim(SceneObject& button) {
    SceneObject& rim = button.createChild("Rim");
    rim.addComponent<UiRect>().stretchToParent();
    auto& ring = rim.addComponent<UiImage>();
    ring.shape = UiShape::Ring;
    ring.color = ui_palette::kRim;
    ring.raycastTarget = false;
    return rim;
}

}  // namespace engine
