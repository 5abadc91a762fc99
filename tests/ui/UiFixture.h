#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "tests/core/EngineFixture.h"

namespace uitest {

/// An engine with Input, a screen and the UI event system (added after Input, as the game does), and
/// helpers that build pinned UI rectangles and feed pointers a frame at a time.
class UiFixture : public enginetest::EngineFixture {
protected:
    engine::Input& input = engine.services().add(std::make_unique<engine::Input>());
    engine::UiScreen& screen = engine.services().add(std::make_unique<engine::UiScreen>());
    engine::UiEventSystem& events = engine.services().add(std::make_unique<engine::UiEventSystem>());

    static engine::SceneObject& makeCanvas(engine::Scene& s, const std::string& name = "Canvas",
                                           int sortOrder = 0) {
        engine::SceneObject& object = s.createObject(name);
        object.addComponent<engine::UiCanvas>().sortOrder = sortOrder;
        return object;
    }
    /// A child pinned by a shared anchor and pivot, with a raycast-target image.
    static engine::SceneObject& makeBox(engine::SceneObject& parent, const std::string& name,
                                        glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
        engine::SceneObject& object = parent.createChild(name);
        object.addComponent<engine::UiRect>().pinTo(anchorAndPivot, position, size);
        object.addComponent<engine::UiImage>();
        return object;
    }
    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* found = scene().findPath(path);
        if (!found) throw std::logic_error("no object at " + path);
        return *found;
    }
    glm::vec2 centre(const std::string& path) { return *engine::UiEventSystem::centreOf(at(path)); }
    std::array<glm::vec2, 4> corners(const std::string& path) {
        return at(path).getComponent<engine::UiRect>()->placement()->screenCorners();
    }

    // One pointer step per call, applied by the frame that follows.
    void press(int id, glm::vec2 position) {
        input.pointerEvent(id, position, true);
        frames(1);
    }
    void move(int id, glm::vec2 position) {
        input.pointerMove(id, position);
        frames(1);
    }
    void release(int id, glm::vec2 position) {
        input.pointerEvent(id, position, false);
        frames(1);
    }
};

/// A game script with operations that buttons and sliders reach by name.
class Dashboard : public engine::Component {
public:
    Dashboard() {
        bind("EngineStart", &Dashboard::engineStart);
        bind("SetVolume", &Dashboard::setVolume);
        bind("Steer", &Dashboard::steer);
        bind("Explode", &Dashboard::explode);
    }
    void engineStart(int gear) { starts.push_back(gear); }
    void setVolume(float volume) { volumes.push_back(volume); }
    void steer(float x, float y) { steering.emplace_back(x, y); }
    void explode() { throw std::runtime_error("dashboard exploded"); }

    std::vector<int> starts;
    std::vector<float> volumes;
    std::vector<glm::vec2> steering;
};

}  // namespace uitest
