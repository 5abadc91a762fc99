#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/DirectionalLight.h"
#include "platform/render/LightingPreset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleTunings.h"
#include "platform/vehiclelook/VehicleModel.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

/// A car on a sunlit ground seen from above, its shadow falling beside it.
class VehicleShadowWindowTest : public rendertest::WindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    SceneObject* model = nullptr;

    void build(const char* type) {
        VehicleSettings tuning = VehicleTunings::byName(type);
        float lowest = 0.0f;
        for (const WheelSettings& w : tuning.wheels) lowest = std::min(lowest, w.position.y - tuning.wheelRadius);
        load([&](Scene& s) {
            SceneObject& sun = s.createObject("Sun");
            sun.addComponent<DirectionalLight>();
            LightingPreset::day().applyTo(*settings, &sun);
            // Low and from the side, so the wheels', the cage's and the cabin's shadows all show.
            sun.transform().setLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(-1.0f, -0.45f, 0.3f)), {0, 1, 0}));
            MeshDesc plane;
            plane.shape = MeshShape::Plane;
            plane.size = {60, 0, 60};
            SceneObject& ground = s.createObject("Ground");
            ground.transform().setLocalPosition({0, lowest, 0});
            auto& look = ground.addComponent<MeshRenderer>(plane, Material{{0.6f, 0.6f, 0.6f, 1}});
            look.isStatic = true;
            look.castShadows = false;
            model = &buildVehicleModel(s.createObject("Car"), type, {0.8f, 0.1f, 0.1f, 1.0f}, tuning);
            placeCamera(s, {-7.0f, 1.6f, 2.0f}, {-1.0f, lowest, 0.0f});
        });
    }

    Image frameWithCasters(bool everyPart, bool anyPart) {
        std::vector<bool> kept;
        auto parts = model->getComponentsInChildren<MeshRenderer>();
        for (MeshRenderer* part : parts) {
            kept.push_back(part->castShadows);
            if (everyPart || !anyPart) part->castShadows = anyPart;
        }
        Image image = drawFrame();
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->castShadows = kept[i];
        return image;
    }

    /// Pixels `shaded` shows darker than `lit`: the shadow's area. Counted whole, as a player sees it,
    /// so that the sharp shadow map fitted around other casters may shift an edge by a texel.
    static int darker(const Image& shaded, const Image& lit) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (brightness(shaded.pixel(x, y)) < brightness(lit.pixel(x, y)) - 10) ++count;
        return count;
    }
};

TEST_P(VehicleShadowWindowTest, PartsLeftOutOfTheShadowMapChangeNoShadowAPlayerSees) {
    build(GetParam());
    Image asBuilt = frameWithCasters(false, true);
    Image everyPart = frameWithCasters(true, true);
    Image none = frameWithCasters(false, false);
    int whole = darker(everyPart, none);
    ASSERT_GT(whole, 1500) << "pixels the shadow of every part darkens";
    EXPECT_GT(darker(asBuilt, none), whole * 98 / 100) << "the shadow of the parts that cast";
}

INSTANTIATE_TEST_SUITE_P(Types, VehicleShadowWindowTest,
                         ::testing::Values("hatchback", "muscle", "suv", "sports", "buggy"));

}  // namespace
