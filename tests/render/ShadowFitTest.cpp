#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/ShadowFit.h"

namespace {

using engine::CameraView;

glm::vec3 toLightClip(const glm::mat4& m, glm::vec3 p) {
    glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

TEST(ShadowFit, CoversTheViewSliceAndCastersTowardsTheLight) {
    struct Case {
        glm::vec3 cameraAt;
        glm::vec3 lookAlong;
        glm::vec3 light;
    };
    const Case cases[] = {
        {{0, 2, 0}, {0, 0, -1}, {0.3f, -1, 0.2f}},
        {{50, 10, -30}, {1, -0.5f, 0.2f}, {0, -1, 0}},  // light straight down
        {{-5, 1, 8}, {0, -1, 0.01f}, {-1, -0.2f, 0}},   // low evening sun, camera looking down
    };
    for (const Case& c : cases) {
        CameraView camera;
        camera.position = c.cameraAt;
        camera.rotation = glm::quatLookAt(glm::normalize(c.lookAlong), glm::vec3(0, 1, 0));
        glm::mat4 fit = engine::fitShadowViewProjection(camera, 16.0f / 9.0f, c.light, 60.0f, 100.0f, 2048);
        for (const glm::vec3& corner : camera.frustumCorners(16.0f / 9.0f, camera.nearPlane, 60.0f)) {
            glm::vec3 p = toLightClip(fit, corner);
            EXPECT_LE(glm::abs(p.x), 1.0f);
            EXPECT_LE(glm::abs(p.y), 1.0f);
            EXPECT_LE(glm::abs(p.z), 1.0f);
            // A caster 90 m up the light's path still lands in the map, nearer the light than the corner.
            glm::vec3 caster = toLightClip(fit, corner - glm::normalize(c.light) * 90.0f);
            EXPECT_GE(caster.z, -1.0f);
            EXPECT_LT(caster.z, p.z);
        }
    }
}

TEST(ShadowFit, MovesInWholeTexelsAsTheCameraDrives) {
    CameraView camera;
    camera.position = {0, 2, 0};
    glm::vec3 light(0.3f, -1, 0.2f);
    glm::mat4 before = engine::fitShadowViewProjection(camera, 1.5f, light, 60.0f, 100.0f, 1024);
    camera.position.x += 0.37f;
    glm::mat4 after = engine::fitShadowViewProjection(camera, 1.5f, light, 60.0f, 100.0f, 1024);
    // A fixed world point must shift by a whole number of texels, or shadow edges would crawl.
    glm::vec2 shift = glm::vec2(toLightClip(after, {3, 0, -7}) - toLightClip(before, {3, 0, -7})) * 512.0f;
    EXPECT_GT(glm::length(shift), 1.0f);
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

}  // namespace
