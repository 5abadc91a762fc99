#include "platform/vehiclelook/WheelDust.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehiclelook/TyreSlide.h"
#include "platform/vehiclelook/WheelEffects.h"

namespace engine {

namespace {

// Pale and see-through: dust over asphalt, smoke off a tyre.
constexpr glm::vec4 kDust{0.93f, 0.9f, 0.85f, 0.38f};
constexpr float kSlidePuff = 0.6f;
constexpr float kLandingPuff = 0.9f;

MeshDesc puffShape() {
    MeshDesc sphere;
    sphere.shape = MeshShape::Sphere;
    sphere.radius = 0.5f;
    sphere.segments = 10;
    return sphere;
}

/// A steady spread for the n-th puff, so no two in a row look alike (and the tests see the same cloud).
glm::vec3 scatter(int n) {
    float a = static_cast<float>(n) * 2.39996f;  // the golden angle walks round without repeating
    return {std::cos(a), 0.5f + 0.5f * std::sin(a * 1.7f), std::sin(a)};
}

}  // namespace

void WheelDust::makePool() {
    // The puffs hang in the air where they were thrown: they live in the scene, not on the car.
    SceneObject& holder = object().scene().createObject(object().name() + " WheelDust");
    puffs_.resize(kPuffs);
    for (Puff& p : puffs_) {
        SceneObject& o = holder.createChild("Puff", false);
        auto& look = o.addComponent<MeshRenderer>(puffShape(), Material{kDust});
        look.castShadows = false;
        p.object = ObjectRef(o);
    }
}

void WheelDust::puff(glm::vec3 at, glm::vec3 drift, float size) {
    Puff& p = puffs_[static_cast<std::size_t>(next_)];
    glm::vec3 spread = scatter(next_);
    next_ = (next_ + 1) % kPuffs;
    SceneObject* o = p.object.get();
    if (!o) return;
    p.drift = drift + glm::vec3(spread.x, 0.0f, spread.z) * 0.35f;
    p.size = size * (0.8f + 0.4f * spread.y);
    p.age = 0.0f;
    o->transform().setLocalPosition(at + glm::vec3(0.0f, p.size * 0.3f, 0.0f));
    o->transform().setLocalScale(glm::vec3(p.size * 0.4f));
    o->setActive(true);
}

void WheelDust::fade(float dt) {
    for (Puff& p : puffs_) {
        if (p.age > lifeSeconds) continue;
        p.age += dt;
        SceneObject* o = p.object.get();
        if (!o) continue;
        if (p.age > lifeSeconds) {
            o->setActive(false);
            continue;
        }
        float t = p.age / lifeSeconds;
        o->transform().setLocalPosition(o->transform().localPosition() + p.drift * dt);
        // Swells fast, then thins out: the slow drift keeps it a cloud, not a ball.
        o->transform().setLocalScale(glm::vec3(p.size * (0.4f + 1.6f * std::sqrt(t))));
        p.drift *= std::max(0.0f, 1.0f - 2.0f * dt);
        if (auto* look = o->getComponent<MeshRenderer>()) look->material.color.a = kDust.a * (1.0f - t) * (1.0f - t);
    }
}

void WheelDust::Update() {
    auto* car = object().getComponent<VehicleController>();
    auto* body = object().getComponent<RigidBody>();
    if (!car || !body || !framesAreDrawn(engine())) return;
    if (puffs_.empty()) makePool();
    float dt = static_cast<float>(engine().time().deltaTime());
    fade(dt);

    const VehicleSettings& settings = car->settings();
    std::size_t wheels = std::min(settings.wheels.size(), car->wheelVisuals.size());
    lastContact_.resize(wheels, glm::vec3(0.0f));
    travelled_.resize(wheels, 0.0f);
    bool grounded = car->wheelsOnGround() >= 2;
    bool landed = grounded && airborne_ >= landingAirtime;
    airborne_ = car->wheelsOnGround() == 0 ? airborne_ + dt : 0.0f;
    bool sliding = tyresSliding(*car, *body, transform().right(), slideSpeed);
    // Thrown back against the car's way and up, slower than the car so it falls behind.
    glm::vec3 behind = -body->linearVelocity() * 0.15f + glm::vec3(0.0f, 0.6f, 0.0f);

    for (std::size_t i = 0; i < wheels; ++i) {
        SceneObject* wheel = car->wheelVisuals[i].get();
        if (!wheel) continue;
        glm::vec3 contact = wheel->transform().position() - glm::vec3(0.0f, settings.wheelRadius, 0.0f);
        if (landed) puff(contact, glm::vec3(0.0f, 0.4f, 0.0f), kLandingPuff);
        if (sliding && settings.wheels[i].handbrake) {
            travelled_[i] += glm::length(contact - lastContact_[i]);
            if (travelled_[i] >= puffSpacing) {
                travelled_[i] = 0.0f;
                puff(contact, behind, kSlidePuff);
            }
        } else {
            travelled_[i] = 0.0f;
        }
        lastContact_[i] = contact;
    }
}

int WheelDust::puffsShown() const {
    return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(), [this](const Puff& p) {
        return p.age <= lifeSeconds && p.object.get() && p.object->activeSelf();
    }));
}

}  // namespace engine
