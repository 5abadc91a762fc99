/*
 * Lays dark strips on the ground behind the handbraked wheels while the tyres slide, and narrows
 * them until they expire. Update first ages the strips already laid, then compares each such
 * wheel's contact point with the one remembered from earlier frames and stretches a strip between
 * them. Strips come from a fixed pool used as a ring, so a long slide overwrites its earliest
 * marks instead of creating objects.
 */
#include "platform/vehiclelook/SkidMarks.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehiclelook/TyreSlide.h"
#include "platform/vehiclelook/WheelEffects.h"

namespace engine {

namespace {

const Material kRubberMark{{0.05f, 0.05f, 0.05f, 1.0f}, {}, false, Surface::Rubber};

/// A strip one metre long (along -Z from its origin) and one wide, lying flat.
std::shared_ptr<const MeshData> unitStrip() {
    // Built on the first call and shared by the whole pool; strips differ only in their
    // transforms.
    static const std::shared_ptr<const MeshData> mesh = [] {
        MeshBuilder b;
        b.rectangle({0, 0, -0.5f}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
        return std::make_shared<const MeshData>(b.take());
    }();
    return mesh;
}

}  // namespace

void SkidMarks::makePool() {
    // The marks stay where they were laid: they live in the scene, not on the car.
    SceneObject& holder = object().scene().createObject(object().name() + " SkidMarks");
    // next_ wraps at kStrips and indexes this list unchecked, so the size has to match.
    strips_.resize(kStrips);
    for (Strip& s : strips_) {
        SceneObject& o = holder.createChild("Mark", false);
        auto& look = o.addComponent<MeshRenderer>(MeshDesc::of(unitStrip()), kRubberMark);
        look.castShadows = false;
        s.object = ObjectRef(o);
    }
}

void SkidMarks::Update() {
    auto* car = object().getComponent<VehicleController>();
    auto* body = object().getComponent<RigidBody>();
    if (!car || !body || !framesAreDrawn(engine())) return;
    if (strips_.empty()) makePool();
    float dt = static_cast<float>(engine().time().deltaTime());
    for (Strip& s : strips_) {
        // An age past lifeSeconds marks a strip as expired until it is laid again.
        if (s.age > lifeSeconds) continue;
        s.age += dt;
        SceneObject* o = s.object.get();
        if (!o) continue;
        if (s.age > lifeSeconds) {
            o->setActive(false);
            continue;
        }
        glm::vec3 scale = o->transform().localScale();
        // Width shrinks linearly, to half at half the lifetime, while z keeps the length it was
        // laid with.
        o->transform().setLocalScale({s.width * (1.0f - s.age / lifeSeconds), 1.0f, scale.z});
    }

    const VehicleSettings& settings = car->settings();
    lastContact_.resize(settings.wheels.size(), glm::vec3(0.0f));
    wasSliding_.resize(settings.wheels.size(), false);
    bool sliding = tyresSliding(*car, *body, transform().right(), slideSpeed);
    for (std::size_t i = 0; i < settings.wheels.size() && i < car->wheelVisuals.size(); ++i) {
        SceneObject* wheel = car->wheelVisuals[i].get();
        if (!settings.wheels[i].handbrake || !wheel) continue;
        // The point lies 0.015 above the tyre's lowest point: a radius of 0.33 puts it 0.315 below
        // the wheel's centre.
        glm::vec3 contact = wheel->transform().position() - glm::vec3(0, settings.wheelRadius - 0.015f, 0);
        // The first sliding frame only records a starting point, so a new slide is not joined to
        // where the last one ended.
        if (sliding && wasSliding_[i]) {
            glm::vec3 step = contact - lastContact_[i];
            float length = glm::length(step);
            // Shorter steps leave lastContact_ alone and add up: at 0.02 a frame, a strip is laid
            // on the third. This also keeps the division by length away from zero.
            if (length > 0.05f) {
                Strip& s = strips_[static_cast<std::size_t>(next_)];
                next_ = (next_ + 1) % kStrips;
                SceneObject* o = s.object.get();
                if (o) {
                    // World positions are written as local ones, so the holder must stay unmoved,
                    // unturned and unscaled. The strip's origin is at one end and it extends along
                    // -Z, so it runs from the old contact to the new.
                    o->transform().setLocalPosition(lastContact_[i]);
                    o->transform().setLocalRotation(glm::quatLookAt(step / length, glm::vec3(0, 1, 0)));
                    s.width = settings.wheelWidth * 0.9f;
                    s.age = 0.0f;
                    o->transform().setLocalScale({s.width, 1.0f, length});
                    o->setActive(true);
                }
                lastContact_[i] = contact;
            }
        } else {
            lastContact_[i] = contact;
        }
        wasSliding_[i] = sliding;
    }
}

// Counts unexpired strips whose object still exists and is active itself, whatever its parents'
// state.
int SkidMarks::marksShown() const {
    return static_cast<int>(std::count_if(strips_.begin(), strips_.end(), [this](const Strip& s) {
        return s.age <= lifeSeconds && s.object.get() && s.object->activeSelf();
    }));
}

}  // namespace engine
