/*
 * Draws the icon by evaluating signed distances, negative inside a shape and positive outside, at
 * the centre of every output pixel. The draw loop maps each pixel onto the 64-unit grid, pixelAt
 * layers the shapes there from back to front, and Canvas turns each distance into edge coverage
 * and blends the colour. Nothing is scaled from a bitmap, so edges stay about one pixel soft at
 * any size. The order of the paint calls is the stacking order.
 */
#include "tools/icon/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace {

// The drawing is laid out on a 64 by 64 grid, y down; distances below are in grid units.
constexpr float kGrid = 64.0f;

// `half` includes the rounding. The point is turned backwards instead of the box; with y down, a
// negative turn raises the right end.
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius, float turnDegrees = 0.0f) {
    const float a = glm::radians(-turnDegrees);
    glm::vec2 q = p - centre;
    q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
    const glm::vec2 d = glm::abs(q) - half + radius;
    // The first term measures outside the corner circles' centres, the second inside. For the tile
    // at (32, 0), d is (-19, 13), giving 13 + 0 - 12 = 1 unit outside.
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// A triangle as the largest of its three edges' signed distances (corners a little soft, unseen at icon sizes).
float triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The normal points outwards only for corners ordered like the ramp's: bottom left, bottom
    // right, top right. The reverse order flips the signs.
    auto edge = [p](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 n = glm::normalize(glm::vec2(from.y - to.y, to.x - from.x));
        return glm::dot(p - from, n);
    };
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

class Canvas {
public:
    explicit Canvas(float pixel) : pixel_(pixel) {}

    // Paints `colour` over what is there, as much as the shape covers the pixel.
    void paint(glm::vec4& under, float distance, glm::vec4 colour) const {
        // Coverage is one half on the outline and reaches 0 or 1 half a pixel to either side.
        const float cover = std::clamp(0.5f - distance / pixel_, 0.0f, 1.0f) * colour.a;
        const float alpha = cover + under.a * (1.0f - cover);
        if (alpha <= 0.0f) return;
        // Colours are stored unmultiplied, hence the division by alpha, which the return above
        // keeps from being zero.
        const glm::vec3 rgb = (glm::vec3(colour) * cover + glm::vec3(under) * under.a * (1.0f - cover)) / alpha;
        under = {rgb, alpha};
    }

private:
    float pixel_;
};

glm::vec4 pixelAt(glm::vec2 p, const Canvas& canvas) {
    const glm::vec4 skyTop{0.16f, 0.30f, 0.72f, 1.0f};
    const glm::vec4 skyLow{1.00f, 0.58f, 0.24f, 1.0f};
    glm::vec4 out{0.0f};
    const float tile = roundedBox(p, {32, 32}, {31, 31}, 12);
    canvas.paint(out, tile, glm::mix(skyTop, skyLow, std::clamp(p.y / 52.0f, 0.0f, 1.0f)));
    if (out.a <= 0.0f) return out;
    // The larger distance is the intersection, which cuts the road at the tile's rounded edge.
    auto inside = [tile](float shape) { return std::max(shape, tile); };
    canvas.paint(out, inside(circle(p, {50, 16}, 5)), {1.0f, 0.93f, 0.70f, 1.0f});               // low sun
    canvas.paint(out, inside(roundedBox(p, {32, 57}, {40, 7}, 0)), {0.17f, 0.18f, 0.21f, 1.0f});  // road
    canvas.paint(out, inside(roundedBox(p, {32, 56}, {30, 0.8f}, 0.8f)), {0.95f, 0.95f, 0.90f, 0.8f});
    canvas.paint(out, inside(triangle(p, {4, 50}, {26, 50}, {26, 38})), {0.98f, 0.78f, 0.16f, 1.0f});  // ramp
    // The car, nose up as it leaves the ramp.
    const float turn = -14.0f;
    const glm::vec4 tyre{0.08f, 0.08f, 0.09f, 1.0f};
    const glm::vec4 hub{0.72f, 0.74f, 0.78f, 1.0f};
    canvas.paint(out, roundedBox(p, {42, 29}, {7, 4}, 3, turn), {0.75f, 0.88f, 0.98f, 1.0f});  // cabin glass
    canvas.paint(out, roundedBox(p, {42, 34}, {15, 4.5f}, 3, turn), {0.89f, 0.17f, 0.15f, 1.0f});  // body
    // The centres are already placed along the car's tilt (4.8 up over 19.5 across, about 14
    // degrees), so changing `turn` means moving them too.
    for (glm::vec2 wheel : {glm::vec2{32.5f, 41.0f}, glm::vec2{52.0f, 36.2f}}) {
        canvas.paint(out, circle(p, wheel, 4.6f), tyre);
        canvas.paint(out, circle(p, wheel, 1.9f), hub);
    }
    return out;
}

}  // namespace

engine::Image GameIcon::draw(int size) {
    const float pixel = kGrid / static_cast<float>(size);
    const Canvas canvas(pixel);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4 c = pixelAt({(x + 0.5f) * pixel, (y + 0.5f) * pixel}, canvas);
            for (int k = 0; k < 4; ++k)
                rgba[(static_cast<std::size_t>(y) * size + x) * 4 + k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    return engine::Image(size, size, std::move(rgba));
}
