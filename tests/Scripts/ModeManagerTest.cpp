/*
 * Checks that the stored "mode" number decides how a level is lit. The fixture stores the number,
 * loads a scene with a sun and a ModeManager and runs one frame. The tests then read the sky,
 * ambient colour and local lights from the render settings, and intensity, shadows and active
 * state from the sun.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Scripts/ModeManager.h"
#include "platform/render/DirectionalLight.h"
#include "tests/Scripts/LevelPlayFixture.h"

using namespace leveltest;

namespace {

class ModeManagerTest : public LevelPlayFixture {
protected:
    const engine::SkyMaterial day{
        {0.2f, 0.4f, 0.9f, 1.0f}, {0.8f, 0.9f, 1.0f, 1.0f}, {0.4f, 0.5f, 0.4f, 1.0f}};
    const engine::SkyMaterial night{
        {0.0f, 0.0f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.1f, 1.0f}};
    engine::DirectionalLight* sun = nullptr;

    /// Starts a scene lit by a ModeManager for the stored "mode" (none when `mode` is absent).
    void light(std::optional<int> mode, bool sunActive = true) {
        if (mode) prefs.setInt("mode", *mode);
        load([&](engine::Scene& s) {
            engine::SceneObject& light = s.createObject("Sun", sunActive);
            sun = &light.addComponent<engine::DirectionalLight>();
            // Neither the day's 1.0 nor the night's 0.5, so a sun the manager failed to touch
            // would show up in the intensity check.
            sun->intensity = 0.8f;
            auto& manager = s.createObject("ModeManager").addComponent<ModeManager>();
            // The day and night values differ in sky and ambient colour, so a mix-up of the two
            // sets cannot pass.
            manager.DayModeSkyBox = day;
            manager.NightModeSkyBox = night;
            manager.DaySkyColor = {0.5f, 0.5f, 0.6f, 1.0f};
            manager.NightSkyColor = {0.1f, 0.1f, 0.2f, 1.0f};
            manager.directionalLight = &light;
        });
        frames(1);
    }
};

TEST_F(ModeManagerTest, OnlyModeOneIsDayAndTheLampsAndHeadlightsFollowTheMode) {
    struct Case {
        std::optional<int> mode;
        bool day;
    };
    // Night is the fallback: 2, 0 and no number at all are expected to give the same lighting.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{std::nullopt, false}}) {
        light(c.mode);
        const std::string which = c.mode ? std::to_string(*c.mode) : "absent";
        EXPECT_EQ(render.skyMaterial, c.day ? day : night) << which;
        EXPECT_EQ(render.ambientSkyColor,
                  c.day ? glm::vec4(0.5f, 0.5f, 0.6f, 1.0f) : glm::vec4(0.1f, 0.1f, 0.2f, 1.0f))
            << which;
        EXPECT_EQ(sun->intensity, c.day ? 1.0f : 0.5f) << which;
        EXPECT_EQ(sun->shadows, c.day ? engine::ShadowMode::Soft : engine::ShadowMode::None) << which;
        EXPECT_EQ(render.localLights, c.day ? 0.0f : 1.0f) << which << ": no headlights in broad daylight";
    }
}

TEST_F(ModeManagerTest, TheDaySwitchesTheSunOnAndTheNightLeavesItAsItWas) {
    // The sun starts switched off in both halves, so the day has to activate it, while the night
    // merely dims it and must not wake it.
    light(1, false);
    EXPECT_TRUE(sun->object().activeSelf());
    light(2, false);
    EXPECT_FALSE(sun->object().activeSelf());
}

}  // namespace
