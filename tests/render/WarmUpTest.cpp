#include <gtest/gtest.h>

#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "tests/render/WindowFixture.h"

namespace {

using namespace engine;

class SceneWarmUp : public rendertest::WindowFixture {};

// What turns up mid-play (a puff of dust, a lamp switched on, a prop first in view) was made with the
// scene: its mesh uploaded and its programs compiled as it starts, none in the middle of a drive.
TEST_F(SceneWarmUp, WhatTurnsUpMidPlayWasMadeWithTheScene) {
    SceneObject* puff = nullptr;
    SceneObject* lamp = nullptr;
    SceneObject* sign = nullptr;
    load([&](Scene& s) {
        placeCamera(s, {0, 2, 6}, {0, 1, 0});
        s.createObject("Sun").addComponent<DirectionalLight>();
        s.createObject("Ground").addComponent<MeshRenderer>(MeshDesc{MeshShape::Plane, {40, 0, 40}},
                                                            Material{{0.3f, 0.6f, 0.3f, 1}, {}, false, Surface::Grass});
        puff = &s.createObject("Puff", false);
        MeshDesc sphere{MeshShape::Sphere};
        sphere.radius = 0.5f;
        sphere.segments = 10;
        puff->addComponent<MeshRenderer>(sphere, Material{{0.9f, 0.9f, 0.85f, 0.4f}}).castShadows = false;
        lamp = &s.createObject("Lamp", false);
        lamp->transform().setLocalPosition({0, 3, 0});
        lamp->addComponent<PointLight>();
        sign = &s.createObject("Sign", false);
        sign->addComponent<MeshRenderer>(MeshDesc{MeshShape::Box, {1, 1, 0.1f}},
                                         Material{{1, 1, 1, 1}, {}, false, Surface::Chevrons});
    });
    drawFrame();
    drawFrame();  // the scene shown, then the rest of it made
    std::size_t uploads = backend->renderer().meshUploads();
    std::size_t programs = backend->renderer().programsMade();
    for (SceneObject* o : {puff, lamp, sign}) {
        o->setActive(true);
        drawFrame();
    }
    EXPECT_EQ(backend->renderer().meshUploads(), uploads);
    EXPECT_EQ(backend->renderer().programsMade(), programs);
}

}  // namespace
