#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/ViewFrustum.h"

namespace {

using engine::Bounds;

Bounds box(glm::vec3 centre, float half) {
    return Bounds{centre - glm::vec3(half), centre + glm::vec3(half)};
}

TEST(ViewFrustum, KeepsWhatTheCameraMaySeeAndDropsWhatLiesWhollyOutside) {
    // From 2 m up at the origin, looking along -Z.
    glm::mat4 view = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, -1), glm::vec3(0, 1, 0));
    engine::ViewFrustum frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f) * view);
    struct Case {
        const char* name;
        Bounds bounds;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", box({0, 2, -30}, 1), true},
        {"behind the camera", box({0, 2, 30}, 1), false},
        {"beyond the far plane", box({0, 2, -260}, 1), false},
        {"far out to the side", box({-120, 2, -30}, 1), false},
        {"straddling the left edge", box({-28, 2, -30}, 4), true},
        {"around the camera", box({0, 2, 0}, 5), true},
        {"a ground cell under the view", Bounds{{-32, 0, -64}, {32, 0.2f, 0}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.sees(c.bounds), c.seen) << c.name;
}

TEST(ViewFrustum, AnOrthographicLightSquareKeepsOnlyItsOwnColumn) {
    // A shadow map's view straight down over ±10 m, from 50 m up to the ground.
    glm::mat4 view = glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
    engine::ViewFrustum frustum(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 55.0f) * view);
    EXPECT_TRUE(frustum.sees(box({8, 1, 8}, 1)));
    EXPECT_TRUE(frustum.sees(box({11.5f, 1, 0}, 2)));  // reaches in over the edge
    EXPECT_FALSE(frustum.sees(box({14, 1, 0}, 2)));
    EXPECT_FALSE(frustum.sees(box({0, -10, 0}, 2)));  // below what the map holds
}

}  // namespace
