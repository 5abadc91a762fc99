#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/core/EngineFixture.h"

namespace physicstest {

/// An engine with a physics world and one scene, stepped at 1/60 s (two physics steps a frame).
class PhysicsFixture : public enginetest::EngineFixture {
protected:
    engine::PhysicsWorld& physics = engine.services().add(std::make_unique<engine::PhysicsWorld>());

    /// A box of `size` at `position`: static unless `mass` is given.
    engine::SceneObject& box(engine::Scene& s, const std::string& name, glm::vec3 position, glm::vec3 size,
                             float mass = 0.0f) {
        engine::SceneObject& o = s.createObject(name);
        o.transform().setLocalPosition(position);
        if (mass > 0.0f) o.addComponent<engine::RigidBody>(mass);
        o.addComponent<engine::BoxCollider>(size);
        return o;
    }
    engine::SceneObject& volume(engine::Scene& s, const std::string& name, glm::vec3 position,
                                glm::vec3 size) {
        engine::SceneObject& o = s.createObject(name);
        o.transform().setLocalPosition(position);
        o.addComponent<engine::BoxCollider>(size).isTrigger = true;
        return o;
    }
};

/// Writes every physics callback its object receives, as "enter:Other", "exit:Other", "hit:Other".
class PhysicsRecorder : public engine::Component {
public:
    std::vector<std::string> events;

    void OnTriggerEnter(engine::SceneObject& other) override { events.push_back("enter:" + other.name()); }
    void OnTriggerExit(engine::SceneObject& other) override { events.push_back("exit:" + other.name()); }
    void OnCollisionEnter(engine::SceneObject& other) override { events.push_back("hit:" + other.name()); }

    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace physicstest
