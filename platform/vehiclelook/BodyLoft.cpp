#include "platform/vehiclelook/BodyLoft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr int kFineAngles = 360;  // samples of half a section that columns are picked from

/// A point of the section at `angle` (radians, 0 at the top, going round through +X).
glm::vec3 sectionPoint(const LoftSection& s, float angle) {
    float sn = std::sin(angle), cs = std::cos(angle);
    // The power below turns a rounding error of sin(pi) into millimetres: the top and the bottom lie
    // on the middle exactly.
    if (std::abs(sn) < 1e-6f) sn = 0.0f;
    if (std::abs(cs) < 1e-6f) cs = 0.0f;
    float e = 2.0f / s.roundness;
    float x = std::copysign(std::pow(std::abs(sn), e), sn);
    float y = std::copysign(std::pow(std::abs(cs), e), cs);
    float top = s.topHalfWidth >= 0.0f ? s.topHalfWidth : s.halfWidth;
    float width = y > 0.0f ? s.halfWidth + (top - s.halfWidth) * y : s.halfWidth;
    return {x * width, s.centreY + y * s.halfHeight, s.z};
}

/// Twice the area of the triangle a point makes with its neighbours: how far the line strays from the
/// straight one between them, over how long a stretch.
float strayArea(glm::vec2 before, glm::vec2 at, glm::vec2 after) {
    glm::vec2 a = at - before, b = after - before;
    return std::abs(a.x * b.y - a.y * b.x);
}

/// Keeps `keep` of `count` samples along one or more lines (the first and the last always), dropping
/// one at a time the sample whose loss changes the lines least: `stray(before, at, after)` tells how
/// much, with the samples still kept on either side. Kinks stay exact, and a smooth bend keeps evenly
/// spread samples while a straight stretch keeps none but its ends.
std::vector<std::size_t> keepTelling(std::size_t count, std::size_t keep,
                                     const std::function<float(std::size_t, std::size_t, std::size_t)>& stray) {
    std::vector<std::size_t> before(count), after(count);
    std::vector<float> loss(count, 0.0f);
    std::vector<bool> kept(count, true);
    // Least loss on top; an entry whose sample was dropped or judged again since is stale and skipped.
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> next;
    for (std::size_t i = 0; i < count; ++i) {
        before[i] = i == 0 ? 0 : i - 1;
        after[i] = i + 1 == count ? i : i + 1;
    }
    for (std::size_t i = 1; i + 1 < count; ++i) next.emplace(loss[i] = stray(before[i], i, after[i]), i);
    for (std::size_t left = count; left > keep && !next.empty();) {
        auto [least, i] = next.top();
        next.pop();
        if (!kept[i] || least != loss[i]) continue;
        kept[i] = false;
        --left;
        std::size_t b = before[i], a = after[i];
        after[b] = a;
        before[a] = b;
        for (std::size_t n : {b, a})
            if (n != 0 && n + 1 != count) next.emplace(loss[n] = stray(before[n], n, after[n]), n);
    }
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < count; ++i)
        if (kept[i]) picked.push_back(i);
    return picked;
}

/// Angles from the top (0) to the bottom (pi) down the +X side, `steps` of them, where a section of
/// this roundness turns. They depend on the roundness alone, so every section of it shares them.
std::vector<float> halfSectionAngles(float roundness, int steps) {
    LoftSection unit{0.0f, 0.0f, 1.0f, 1.0f, roundness, -1.0f};
    std::vector<glm::vec2> points;
    for (int i = 0; i <= kFineAngles; ++i) {
        glm::vec3 p = sectionPoint(unit, glm::pi<float>() * static_cast<float>(i) / kFineAngles);
        points.emplace_back(p.x, p.y);
    }
    std::vector<float> angles;
    auto stray = [&](std::size_t b, std::size_t i, std::size_t a) { return strayArea(points[b], points[i], points[a]); };
    for (std::size_t i : keepTelling(points.size(), static_cast<std::size_t>(steps) + 1, stray))
        angles.push_back(glm::pi<float>() * static_cast<float>(i) / kFineAngles);
    return angles;
}

/// A smooth grid over the sections at the given angles; normals from the neighbouring points.
void sweep(MeshBuilder& b, const std::vector<LoftSection>& sections, const std::vector<float>& angles) {
    int columns = static_cast<int>(angles.size()) - 1, rows = static_cast<int>(sections.size()) - 1;
    auto at = [&](int c, int r) {
        return sectionPoint(sections[static_cast<std::size_t>(r)], angles[static_cast<std::size_t>(c)]);
    };
    b.grid(columns, rows, [&](int c, int r) {
        glm::vec3 p = at(c, r);
        glm::vec3 round = at(std::min(c + 1, columns), r) - at(std::max(c - 1, 0), r);
        glm::vec3 along = at(c, std::min(r + 1, rows)) - at(c, std::max(r - 1, 0));
        glm::vec3 n = glm::cross(round, along);
        glm::vec3 outward = p - glm::vec3(0.0f, sections[static_cast<std::size_t>(r)].centreY, p.z);
        if (glm::dot(n, n) < 1e-12f) n = outward;
        if (glm::dot(n, outward) < 0.0f) n = -n;
        return MeshVertex{p, n, {p.x, p.z}};
    });
}

}  // namespace

MeshData loftBody(const std::vector<LoftSection>& sections, int around, float fromAngle, float toAngle) {
    MeshBuilder b;
    const LoftSection& middle = sections[sections.size() / 2];
    std::vector<float> half = halfSectionAngles(middle.roundness, std::max(2, (around + 1) / 2));
    if (fromAngle <= 0.0f && toAngle >= 180.0f) {
        // One closed ring with its seam underneath, where nobody looks: up the -X side, down the +X side.
        std::vector<float> ring;
        for (auto a = half.rbegin(); a != half.rend(); ++a) ring.push_back(-*a);
        for (std::size_t i = 1; i < half.size(); ++i) ring.push_back(half[i]);
        sweep(b, sections, ring);
        for (std::size_t end : {std::size_t{0}, sections.size() - 1}) {
            const LoftSection& s = sections[end];
            const LoftSection& other = sections[end == 0 ? sections.size() - 1 : 0];
            glm::vec3 facing(0, 0, s.z < other.z ? -1.0f : 1.0f);
            std::uint32_t centre = b.vertex({0, s.centreY, s.z}, facing);
            for (std::size_t c = 0; c + 1 < ring.size(); ++c)
                b.triangle(centre, b.vertex(sectionPoint(s, ring[c]), facing),
                           b.vertex(sectionPoint(s, ring[c + 1]), facing), facing);
        }
    } else {
        float from = glm::radians(fromAngle), to = glm::radians(toAngle);
        std::vector<float> band{from};
        for (float a : half)
            if (a > from + 1e-3f && a < to - 1e-3f) band.push_back(a);
        band.push_back(to);
        sweep(b, sections, band);
        std::vector<float> mirrored;
        for (auto a = band.rbegin(); a != band.rend(); ++a) mirrored.push_back(-*a);
        sweep(b, sections, mirrored);
    }
    return b.take();
}

std::vector<LoftSection> keepWhereItBends(const std::vector<LoftSection>& dense, int rows) {
    if (rows <= 0 || dense.size() <= static_cast<std::size_t>(rows) + 1) return dense;
    // The outline in side view (top and bottom) and in plan (the widest and the top's width).
    auto outline = [&](std::size_t i) {
        const LoftSection& s = dense[i];
        float top = s.topHalfWidth >= 0.0f ? s.topHalfWidth : s.halfWidth;
        return std::array<glm::vec2, 4>{glm::vec2(s.z, s.centreY + s.halfHeight), glm::vec2(s.z, s.centreY - s.halfHeight),
                                        glm::vec2(s.z, s.halfWidth), glm::vec2(s.z, top)};
    };
    auto stray = [&](std::size_t b, std::size_t i, std::size_t a) {
        auto before = outline(b), at = outline(i), after = outline(a);
        float sum = 0.0f;
        for (std::size_t line = 0; line < at.size(); ++line) sum += strayArea(before[line], at[line], after[line]);
        return sum;
    };
    std::vector<LoftSection> kept;
    for (std::size_t i : keepTelling(dense.size(), static_cast<std::size_t>(rows) + 1, stray)) kept.push_back(dense[i]);
    return kept;
}

}  // namespace engine
