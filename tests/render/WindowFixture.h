#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/input/Input.h"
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

    engine::Input* input = nullptr;
    engine::RenderSettings* settings = nullptr;
    engine::RenderSystem* render = nullptr;
    std::unique_ptr<engine::SdlBackend> backend;
};

}  // namespace rendertest
