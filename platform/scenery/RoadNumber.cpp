#include "platform/scenery/RoadNumber.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenery/ParkingLot.h"
#include "platform/scenery/SceneryLook.h"
#include "platform/scenery/SolidMesh.h"

namespace engine {

namespace {

constexpr float kDigitLength = 4.0f, kDigitWidth = 1.5f, kBar = 0.35f, kDigitGap = 0.5f, kThickness = 0.01f;

/// The seven bars of a digit, one bit each: a (far end), b (far right), c (near right), d (near end),
/// e (near left), f (far left), g (middle).
constexpr std::array<unsigned, 10> kSegments{0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                             0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

/// One digit lying on the road, its near left corner at (x, -near) as the reader sees it: x to the
/// reader's right (+X) and the digit's top furthest away (-Z), as it is read driving along -Z.
void digit(MeshBuilder& b, int value, float x, float near) {
    const float w = kDigitWidth, h = kDigitLength, half = h * 0.5f, t = kBar;
    struct Bar {
        float across, along, width, length;  // centre and size; along runs away from the reader
    };
    const std::array<Bar, 7> bars{{{x + w * 0.5f, h - t * 0.5f, w, t},
                                   {x + w - t * 0.5f, half + half * 0.5f, t, half},
                                   {x + w - t * 0.5f, half * 0.5f, t, half},
                                   {x + w * 0.5f, t * 0.5f, w, t},
                                   {x + t * 0.5f, half * 0.5f, t, half},
                                   {x + t * 0.5f, half + half * 0.5f, t, half},
                                   {x + w * 0.5f, half, w, t}}};
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (kSegments[static_cast<std::size_t>(value)] & (1u << i))
            b.box({bars[i].across, kPaintHeight, -(near + bars[i].along)}, {bars[i].width, kThickness, bars[i].length});
}

}  // namespace

SceneObject& paintRoadNumber(SceneObject& parent, glm::vec3 centre, float yawDegrees, int number) {
    std::string text = std::to_string(std::clamp(number, 0, 999));
    float count = static_cast<float>(text.size());
    float width = count * kDigitWidth + (count - 1.0f) * kDigitGap;
    SceneObject& paint = parent.createChild("RoadNumber");
    paint.transform().setLocalPosition(centre);
    paint.transform().setLocalRotation(yawRotation(yawDegrees));
    MeshBuilder digits;
    float x = -width * 0.5f;
    for (char c : text) {
        digit(digits, c - '0', x, -kDigitLength * 0.5f);
        x += kDigitWidth + kDigitGap;
    }
    showStatic(paint, std::make_shared<const MeshData>(digits.take()), scenery_look::kBayPaint).castShadows = false;
    return paint;
}

}  // namespace engine
