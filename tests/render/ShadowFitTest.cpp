#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/ShadowFit.h"

namespace {

glm::vec3 toLightClip(const glm::mat4& m, glm::vec3 p) {
    glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

TEST(ShadowFit, CoversTheSphereAroundTheCentreAndCastersTowardsTheLight) {
    struct Case {
        glm::vec3 centre;
        float halfSize;
        glm::vec3 light;
    };
    const Case cases[] = {
        {{0, 0, -20}, 30.0f, {0.3f, -1, 0.2f}},
        {{50, 10, -30}, 60.0f, {0, -1, 0}},  // light straight down
        {{-5, 0, 8}, 12.0f, {-1, -0.2f, 0}},  // low evening sun
    };
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1},
                                    {0, 0, -1}, {1, 1, 1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, 1}};
    for (const Case& c : cases) {
        glm::mat4 fit = engine::squareShadowViewProjection(c.centre, c.halfSize, c.light, 100.0f, 0.0f, 2048);
        for (const glm::vec3& d : directions) {
            // Snapping to texels may move the square by up to one texel, hence the small margin.
            glm::vec3 point = c.centre + glm::normalize(d) * c.halfSize * 0.99f;
            glm::vec3 p = toLightClip(fit, point);
            EXPECT_LE(glm::abs(p.x), 1.0f);
            EXPECT_LE(glm::abs(p.y), 1.0f);
            EXPECT_LE(glm::abs(p.z), 1.0f);
            // A caster 90 m up the light's path still lands in the map, nearer the light than the point.
            glm::vec3 caster = toLightClip(fit, point - glm::normalize(c.light) * 90.0f);
            EXPECT_GE(caster.z, -1.0f);
            EXPECT_LT(caster.z, p.z);
        }
    }
}

TEST(ShadowFit, ReachesTheGroundALowSunThrowsTheCastersShadowsOn) {
    // A car's sphere and an evening sun: the roof's shadow lands on the road well beyond the sphere.
    const glm::vec3 centre(0, 0.8f, 0), light = glm::normalize(glm::vec3(-1, -0.4f, 0.2f));
    const float half = 2.5f, reach = 6.0f;
    glm::mat4 fit = engine::squareShadowViewProjection(centre, half, light, 100.0f, reach, 512);
    glm::vec3 roof = centre + glm::vec3(0.5f, 0.7f, 0.0f);
    glm::vec3 road = roof + light * (roof.y / -light.y);
    ASSERT_GT(glm::dot(road - centre, light), half) << "the shadow falls past the sphere";
    glm::vec3 p = toLightClip(fit, road);
    EXPECT_LE(glm::abs(p.z), 1.0f) << "the road there is inside the map's depth";
    EXPECT_GT(p.z, toLightClip(fit, roof).z) << "and farther from the light than the roof";
}

TEST(ShadowFit, MovesInWholeTexelsAsTheCentreDrives) {
    glm::vec3 centre(0, 0, -20);
    glm::vec3 light(0.3f, -1, 0.2f);
    glm::mat4 before = engine::squareShadowViewProjection(centre, 30.0f, light, 100.0f, 0.0f, 1024);
    centre.x += 0.37f;
    glm::mat4 after = engine::squareShadowViewProjection(centre, 30.0f, light, 100.0f, 0.0f, 1024);
    // A fixed world point must shift by a whole number of texels, or shadow edges would crawl.
    glm::vec2 shift = glm::vec2(toLightClip(after, {3, 0, -7}) - toLightClip(before, {3, 0, -7})) * 512.0f;
    EXPECT_GT(glm::length(shift), 1.0f);
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

}  // namespace
