#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "tests/core/EngineFixture.h"

namespace rendertest {

/// An engine drawing into a small real window (GL 3.3 core; Mesa's llvmpipe under Xvfb in CI).
class WindowFixture : public enginetest::EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display for an OpenGL window; run under xvfb-run";
        EngineFixture::SetUp();
        input = &engine.services().add(std::make_unique<engine::Input>());
        settings = &engine.services().add(std::make_unique<engine::RenderSettings>());
        render = &engine.services().add(std::make_unique<engine::RenderSystem>(log));
        engine::SdlBackendOptions options;
        options.window.title = "render test";
        options.window.width = kWidth;
        options.window.height = kHeight;
        options.window.vsync = false;
        backend = std::make_unique<engine::SdlBackend>(log, options);
        backend->attach(engine);
    }

    /// Runs one frame of the loaded scene and reads back what it drew.
    engine::Image drawFrame() {
        engine.runFrame(1.0 / 60.0);
        return backend->renderer().readPixels();
    }

    /// A camera at `at` looking at `target`; the same pose maps world points to pixels with pixelOf.
    engine::SceneObject& placeCamera(engine::Scene& s, glm::vec3 at, glm::vec3 target) {
        engine::SceneObject& o = s.createObject("Camera");
        o.transform().setLocalPosition(at);
        o.transform().setLocalRotation(glm::quatLookAt(glm::normalize(target - at), glm::vec3(0, 1, 0)));
        o.addComponent<engine::Camera>();
        view.position = at;
        view.rotation = o.transform().localRotation();
        return o;
    }
    /// The pixel (origin top-left) where the placed camera sees `world`.
    glm::ivec2 pixelOf(glm::vec3 world) const {
        glm::vec4 clip = view.projection(float(kWidth) / float(kHeight)) * view.view() * glm::vec4(world, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * kWidth), int((0.5f - ndc.y * 0.5f) * kHeight)};
    }
    static float brightness(glm::u8vec4 p) { return (p.r + p.g + p.b) / 3.0f; }
    /// Mean brightness of the square of pixels `reach` pixels about where the placed camera sees `world`.
    float around(const engine::Image& image, glm::vec3 world, int reach = 2) const {
        glm::ivec2 p = pixelOf(world);
        float sum = 0.0f;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) sum += brightness(image.pixel(p.x + dx, p.y + dy));
        int side = 2 * reach + 1;
        return sum / float(side * side);
    }

    engine::CameraView view;
    engine::Input* input = nullptr;
    engine::RenderSettings* settings = nullptr;
    engine::RenderSystem* render = nullptr;
    std::unique_ptr<engine::SdlBackend> backend;
};

}  // namespace rendertest
