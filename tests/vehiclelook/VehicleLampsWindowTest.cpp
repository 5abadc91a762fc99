/*
 * Draws a car at night from behind and from the front and checks that its lamps come out brighter
 * than its paint. The lamp and body pixels are found by drawing the frame again with that part
 * hidden and seeing where the brightness changes, so no screen positions are written down.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/LightingPreset.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

class VehicleLampsWindowTest : public rendertest::WindowFixture {
protected:
    SceneObject* model = nullptr;

    // A null part draws the car whole. A name that isn't found hides nothing either, and the
    // caller's minimum pixel counts then fail.
    Image frameWithout(const char* part) {
        SceneObject* hidden = part ? model->findChild(part) : nullptr;
        if (hidden) hidden->setActive(false);
        Image image = drawFrame();
        if (hidden) hidden->setActive(true);
        return image;
    }
};

TEST_F(VehicleLampsWindowTest, GlowingLampsAreBrighterThanTheBodyAroundThem) {
    for (const char* lamps : {"Taillamps", "Headlamps"}) {
        SCOPED_TRACE(lamps);
        bool rear = std::string(lamps) == "Taillamps";
        load([&](Scene& s) {
            SceneObject& sun = s.createObject("Sun");
            sun.addComponent<DirectionalLight>();
            LightingPreset::night().applyTo(*settings, &sun);
            SceneObject& car = s.createObject("Car");
            model = &buildVehicleModel(car, "hatchback", {0.8f, 0.8f, 0.82f, 1.0f}, VehicleTunings::byName("hatchback"));
            SceneObject& eye = s.createObject("Camera");
            // The car faces -Z, so its tail is seen from z = 5.5 and its front from z = -5.5.
            glm::vec3 at(1.2f, 1.4f, rear ? 5.5f : -5.5f);
            eye.transform().setLocalPosition(at);
            eye.transform().setLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(0, 0.6f, 0) - at), {0, 1, 0}));
            eye.addComponent<Camera>();
        });
        Image whole = frameWithout(nullptr);
        Image noLamps = frameWithout(lamps);
        Image noBody = frameWithout("Body");
        float lampSum = 0, bodySum = 0;
        int lampPixels = 0, bodyPixels = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float here = brightness(whole.pixel(x, y));
                // Lamps are tested first, so a pixel that both parts change counts as lamp only.
                // One that neither changes by more than 8 is left out of both averages.
                if (std::abs(here - brightness(noLamps.pixel(x, y))) > 8) {
                    lampSum += here;
                    ++lampPixels;
                } else if (std::abs(here - brightness(noBody.pixel(x, y))) > 8) {
                    bodySum += here;
                    ++bodyPixels;
                }
            }
        // These two must stop the test on failure, since the averages below divide by the counts.
        ASSERT_GT(lampPixels, 20) << "the lamps are in view";
        ASSERT_GT(bodyPixels, 500) << "the body is in view";
        EXPECT_GT(lampSum / lampPixels, bodySum / bodyPixels + 40) << "lamps glow against the paint";
    }
}

}  // namespace
