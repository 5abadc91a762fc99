#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace enginetest {

/// An engine with one scene (build index 0) whose builder the test supplies, stepped at 1/60 s.
class EngineFixture : public ::testing::Test {
protected:
    // Declared first so that it outlives the engine, whose teardown still writes to it.
    std::vector<std::string> journal;
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};

    void SetUp() override {
        engine.scenes().registerScene(0, "Test", [this](engine::Scene& s) { build(s); });
        engine.scenes().registerScene(1, "Other", [](engine::Scene&) {});
    }
    void load(std::function<void(engine::Scene&)> builder) {
        build = std::move(builder);
        ASSERT_TRUE(engine.loadSceneNow(0));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    engine::Scene& scene() { return *engine.scenes().current(); }
};

/// Writes "<name>.<Hook>" into a shared journal for every hook the engine calls.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void note(const char* hook) {
        journal_.push_back(name_ + "." + hook);
        if (std::string(hook) == "Start" && onStart) onStart();
        if (std::string(hook) == "Update" && onUpdate) onUpdate();
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace enginetest
