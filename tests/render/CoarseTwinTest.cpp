#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

// Static meshes whose coarse twins are nothing like them, so the picture shows which one was drawn:
// a small cube, and a wide slab beside it as its "coarse" version. The gaps they claim decide.
class CoarseTwinDrawing : public rendertest::WindowFixture {
protected:
    static std::shared_ptr<const MeshData> box(glm::vec3 centre, glm::vec3 size) {
        MeshBuilder b;
        b.box(centre, size);
        return std::make_shared<const MeshData>(b.take());
    }
    static void addTwinned(Scene& s, glm::vec3 at, std::shared_ptr<const MeshData> fine,
                           std::shared_ptr<const MeshData> coarse, float gap, Material look) {
        SceneObject& o = s.createObject("Twinned");
        o.transform().setLocalPosition(at);
        auto& renderer = o.addComponent<MeshRenderer>(MeshDesc::of(std::move(fine)), look);
        renderer.isStatic = true;
        renderer.coarse = {std::move(coarse), TwinGap(gap)};
    }
};

// On 240 lines a gap of 1 m is unseen from 139 m: the near one is drawn fine, the far one coarse.
TEST_F(CoarseTwinDrawing, ANearCellIsDrawnFineAndAFarOneCoarse) {
    struct Case {
        float distance;
        bool coarse;
    };
    for (Case c : {Case{20.0f, false}, Case{300.0f, true}}) {
        load([&](Scene& s) {
            placeCamera(s, {0, 2, 0}, {0, 2, -1});
            Material green{{0, 1, 0, 1}, {}, true};
            addTwinned(s, {0, 2, -c.distance}, box({0, 0, 0}, glm::vec3(1.0f)), box({0, 0, 0}, {20, 6, 1}), 1.0f,
                       green);
        });
        glm::ivec2 at = pixelOf({6, 2, -c.distance});
        glm::u8vec4 beside = drawFrame().pixel(at.x, at.y);
        bool slab = beside.g > 200 && beside.r < 60 && beside.b < 60;
        EXPECT_EQ(slab, c.coarse) << "at " << c.distance << " m " << int(beside.r) << " " << int(beside.g) << " " << int(beside.b);
    }
}

// The sun's map of static scenery: a caster near the eye casts its fine shadow (the small cube, off to
// the side), even one drawn coarse itself (60 m) that the eye may come near before the map is drawn
// again; one far enough that it cannot casts its coarse one (the slab over the ground measured on).
TEST_F(CoarseTwinDrawing, ShadowsAreCastFineNearAndCoarseFar) {
    struct Case {
        float distance;
        float gap;
        bool coarse;
    };
    for (Case c : {Case{30.0f, 0.5f, false}, Case{60.0f, 0.3f, false}, Case{100.0f, 0.15f, true}}) {
        glm::vec3 under(0, 0, -c.distance), clear(-12, 0, -c.distance);
        load([&](Scene& s) {
            placeCamera(s, {0, 30, 0}, under);
            SceneObject& sun = s.createObject("Sun");
            sun.transform().setLocalRotation(glm::quatLookAt(glm::normalize(glm::vec3(0.05f, -1, 0.02f)), {0, 0, -1}));
            sun.addComponent<DirectionalLight>();
            SceneObject& ground = s.createObject("Ground");
            MeshDesc plane;
            plane.shape = MeshShape::Plane;
            plane.size = {400, 0, 400};
            auto& look = ground.addComponent<MeshRenderer>(plane, Material{{0.6f, 0.6f, 0.6f, 1}});
            look.isStatic = true;
            look.castShadows = false;
            addTwinned(s, {0, 10, -c.distance}, box({15, 0, 0}, glm::vec3(0.5f)), box({0, 0, 0}, {6, 0.5f, 6}), c.gap,
                       Material{{0.6f, 0.6f, 0.6f, 1}});
        });
        Image image = drawFrame();
        float shade = around(image, under, 1) / around(image, clear, 1);
        if (c.coarse)
            EXPECT_LT(shade, 0.8f) << "at " << c.distance << " m the slab's shadow falls";
        else
            EXPECT_GT(shade, 0.9f) << "at " << c.distance << " m only the small cube casts, off to the side";
    }
}

// Both versions of every cell go up with the level: turning to a cell never seen, drawn coarse, then
// driving up to it until it is drawn fine, makes and fills no buffer mid-drive.
TEST_F(CoarseTwinDrawing, CellsComingIntoViewOrChangingVersionUploadNothing) {
    SceneObject* camera = nullptr;
    load([&](Scene& s) {
        camera = &placeCamera(s, {0, 2, 0}, {0, 2, -1});
        Material green{{0, 1, 0, 1}, {}, true};
        addTwinned(s, {0, 2, -20}, box({0, 0, 0}, glm::vec3(1.0f)), box({0, 0, 0}, {20, 6, 1}), 1.0f, green);
        addTwinned(s, {0, 2, 300}, box({0, 0, 0}, glm::vec3(1.0f)), box({0, 0, 0}, {20, 6, 1}), 1.0f, green);
    });
    drawFrame();
    std::size_t uploaded = backend->renderer().meshUploads();
    camera->transform().setLocalRotation(glm::quatLookAt(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
    drawFrame();
    camera->transform().setLocalPosition({0, 2, 280});
    drawFrame();
    EXPECT_EQ(backend->renderer().meshUploads(), uploaded);
}

}  // namespace
