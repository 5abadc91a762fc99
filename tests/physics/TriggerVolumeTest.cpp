/*
 * Moves bodies into, through and out of trigger volumes and checks which enter and exit callbacks
 * reach either side. Overlaps are counted per pair of collider and volume, so a body with three
 * colliders in one volume makes three. The fixture turns gravity off, so a body moves only when a
 * test gives it a velocity or a new position. The tests first build a scene, which fills in the
 * shared body and volume pointers, then step frames and read the recorders. Leaving a volume
 * reports exits, while deactivating or destroying one side ends the overlaps silently.
 */
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.h"
#include "tests/physics/PhysicsTestSupport.h"

namespace {

using engine::SceneObject;
using physicstest::PhysicsRecorder;

/// A body made of `colliders` small boxes side by side (the first on the body's own object, the others on
/// children), and a row of volumes along -Z that it can pass through.
class TriggerFixture : public physicstest::PhysicsFixture {
protected:
    SceneObject* body = nullptr;
    std::vector<SceneObject*> volumes;

    void SetUp() override {
        PhysicsFixture::SetUp();
        // Without gravity a body placed inside a volume stays there, and a moving one keeps to its
        // straight line along Z.
        physics.setGravity(glm::vec3(0.0f));
    }

    // Replaces the scene and points body and volumes at the new objects, so pointers taken from an
    // earlier build must not be used afterwards.
    void build(int colliders, int volumeCount, glm::vec3 bodyStart) {
        load([=, this](engine::Scene& s) {
            body = &s.createObject("Body");
            body->transform().setLocalPosition(bodyStart);
            // Several tests leave the body at rest inside a volume; with sleep ruled out it stays
            // simulated throughout.
            body->addComponent<engine::RigidBody>(10.0f).setSleepAllowed(false);
            body->addComponent<PhysicsRecorder>();
            body->addComponent<engine::BoxCollider>(glm::vec3(0.4f));
            for (int i = 1; i < colliders; ++i) {
                SceneObject& part = body->createChild("part" + std::to_string(i));
                // Boxes 0.4 wide at a spacing of 0.5 do not touch. Five of them span x from -0.2
                // to 2.2, inside the volumes' range of -2 to 4, so the whole row passes through
                // every volume.
                part.transform().setLocalPosition({0.5f * static_cast<float>(i), 0.0f, 0.0f});
                part.addComponent<engine::BoxCollider>(glm::vec3(0.4f));
            }
            volumes.clear();
            for (int v = 0; v < volumeCount; ++v) {
                // Volumes are 2 m deep and 5 m apart, which leaves 3 m of free space between them,
                // so the body is out of one before it meets the next.
                SceneObject& o = volume(s, "Volume" + std::to_string(v),
                                        {1.0f, 0.0f, -5.0f * static_cast<float>(v)}, {6.0f, 3.0f, 2.0f});
                o.addComponent<PhysicsRecorder>();
                volumes.push_back(&o);
            }
        });
    }
    PhysicsRecorder& recorder(SceneObject* o) { return *o->getComponent<PhysicsRecorder>(); }
};

struct PassCase {
    int colliders;
    int volumes;
};

class TriggerPass : public TriggerFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EachColliderEntersAndLeavesEachVolumeOnce) {
    auto [k, m] = GetParam();
    build(k, m, {0.0f, 0.0f, 6.0f});
    body->getComponent<engine::RigidBody>()->setLinearVelocity({0.0f, 0.0f, -12.0f});
    // From z = 6 the body gets to z = -18. With four volumes the last is centred at z = -15 and
    // ends at -16, so all exits have happened by then.
    frames(120);  // 24 m: past the last volume

    // The body hears of each pair: five colliders and four volumes give 20 enters and 20 exits. A
    // single volume hears only its own share, here 5 of each.
    EXPECT_EQ(recorder(body).count("enter:Volume"), k * m);
    EXPECT_EQ(recorder(body).count("exit:Volume"), k * m);
    for (SceneObject* v : volumes) {
        EXPECT_EQ(recorder(v).count("enter:Body"), k) << v->name();
        EXPECT_EQ(recorder(v).count("exit:Body"), k) << v->name();
    }
    EXPECT_EQ(physics.overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PhysicsTrigger, TriggerPass,
                         ::testing::Values(PassCase{1, 1}, PassCase{2, 3}, PassCase{5, 4}),
                         [](const auto& param) {
                             // The result becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores, such as 2colliders3volumes.
                             return std::to_string(param.param.colliders) + "colliders" +
                                    std::to_string(param.param.volumes) + "volumes";
                         });

TEST_F(TriggerFixture, PhysicsTriggerEntersOnBothSidesInOrderBodyFirst) {
    build(1, 1, {0.0f, 0.0f, 3.0f});
    std::vector<std::string> order;
    // Both sides write into the same list, which records the order across objects; separate
    // recorders could not show it.
    struct Note : engine::Component {
        std::vector<std::string>* out;
        explicit Note(std::vector<std::string>* o) : out(o) {}
        void OnTriggerEnter(SceneObject& other) override {
            out->push_back(object().name() + "<" + other.name());
        }
    };
    body->addComponent<Note>(&order);
    volumes[0]->addComponent<Note>(&order);
    body->getComponent<engine::RigidBody>()->setLinearVelocity({0.0f, 0.0f, -6.0f});
    // The body's front starts at z = 2.8 and the volume begins at z = 1, so at 6 m/s they meet
    // after 0.3 s, or 18 frames. After 20 frames the body is still inside.
    frames(20);
    EXPECT_EQ(order, (std::vector<std::string>{"Body<Volume0", "Volume0<Body"}));
}

enum class Drop { DeactivateVolume, DestroyVolume, DeactivateBody };

class TriggerDrop : public TriggerFixture, public ::testing::WithParamInterface<Drop> {};

// The body starts inside the volume with three colliders. Once the overlaps have been ended from
// one side, moving the body far away must not bring out a late exit.
TEST_P(TriggerDrop, EndingAnOverlapThisWayReportsNoExit) {
    build(3, 1, {0.0f, 0.0f, 0.0f});
    frames(2);
    ASSERT_EQ(recorder(body).count("enter:"), 3);
    // Without this check the test could pass simply because no overlap had ever begun.
    ASSERT_EQ(physics.overlapCount(), 3u);

    switch (GetParam()) {
        case Drop::DeactivateVolume:
            volumes[0]->setActive(false);
            break;
        case Drop::DestroyVolume:
            volumes[0]->destroy();
            break;
        case Drop::DeactivateBody:
            body->setActive(false);
            break;
    }
    frames(2);
    // Whatever is left moves apart for good.
    body->getComponent<engine::RigidBody>()->teleport({0.0f, 0.0f, 40.0f}, glm::quat(1, 0, 0, 0));
    frames(5);

    EXPECT_EQ(recorder(body).count("exit:"), 0);
    // A destroyed volume's recorder is gone along with it, so it can only be asked in the other
    // two cases.
    if (GetParam() != Drop::DestroyVolume) {
        EXPECT_EQ(recorder(volumes[0]).count("exit:"), 0);
    }
    EXPECT_EQ(physics.overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(PhysicsTrigger, TriggerDrop,
                         ::testing::Values(Drop::DeactivateVolume, Drop::DestroyVolume, Drop::DeactivateBody),
                         [](const auto& param) {
                             switch (param.param) {
                                 case Drop::DeactivateVolume:
                                     return std::string("DeactivateVolume");
                                 case Drop::DestroyVolume:
                                     return std::string("DestroyVolume");
                                 case Drop::DeactivateBody:
                                     return std::string("DeactivateBody");
                             }
                             // Reached only for a value outside the three enumerators; it gives
                             // the function a result on that path too.
                             return std::string();
                         });

// Deactivation forgets the overlaps without an exit, so reactivation finds them new: two colliders
// entering twice make 4 enters on either side and no exit.
TEST_F(TriggerFixture, PhysicsTriggerVolumeReactivatedAroundABodyReportsFreshEnters) {
    build(2, 1, {0.0f, 0.0f, 0.0f});
    frames(2);
    volumes[0]->setActive(false);
    frames(2);
    volumes[0]->setActive(true);
    frames(2);
    EXPECT_EQ(recorder(body).count("enter:"), 4);
    EXPECT_EQ(recorder(body).count("exit:"), 0);
    EXPECT_EQ(recorder(volumes[0]).count("enter:"), 4);
}

TEST_F(TriggerFixture, PhysicsTriggerVolumeCallbackThatDeactivatesAnotherVolumeSuppressesItsEnter) {
    // Both volumes around the body's start; the first one's enter switches the second off.
    load([this](engine::Scene& s) {
        body = &s.createObject("Body");
        body->addComponent<engine::RigidBody>(1.0f);
        body->addComponent<PhysicsRecorder>();
        body->addComponent<engine::SphereCollider>(0.3f);
        SceneObject& first = volume(s, "First", {0, 0, 0}, {2, 2, 2});
        SceneObject& second = volume(s, "Second", {0, 0, 0}, {3, 3, 3});
        // Runs in the middle of the callbacks, when the overlap with the second volume exists but
        // has not been reported yet. The report has to look at whether the volume is still active
        // at that moment.
        struct SwitchOff : engine::Component {
            SceneObject* target;
            explicit SwitchOff(SceneObject* t) : target(t) {}
            void OnTriggerEnter(SceneObject&) override { target->setActive(false); }
        };
        first.addComponent<SwitchOff>(&second);
    });
    frames(3);
    // The body recorded First although that callback led to the switch-off, and Second is missing
    // although the sphere lies inside both volumes.
    EXPECT_EQ(recorder(body).events, std::vector<std::string>{"enter:First"});
}

TEST_F(TriggerFixture, PhysicsTriggerCallbacksReachDisabledComponentsAndSurviveAThrow) {
    build(1, 1, {0.0f, 0.0f, 0.0f});
    // Stands ahead of the recorder on the body, so the recorder hears of the enter only if the
    // exception is caught per component and the remaining ones are still called.
    struct Thrower : engine::Component {
        void OnTriggerEnter(SceneObject&) override { throw std::runtime_error("boom"); }
    };
    // Rebuilt so the thrower comes before the recorders in the component order.
    load([this](engine::Scene& s) {
        body = &s.createObject("Body");
        body->addComponent<Thrower>();
        body->addComponent<engine::RigidBody>(1.0f);
        body->addComponent<engine::BoxCollider>(glm::vec3(0.5f));
        // Disabled on purpose: the enter is still expected, so being disabled does not keep a
        // component from trigger callbacks.
        body->addComponent<PhysicsRecorder>().setEnabled(false);
        SceneObject& v = volume(s, "Volume0", {0, 0, 0}, {2, 2, 2});
        v.addComponent<PhysicsRecorder>().setEnabled(false);
        volumes = {&v};
    });
    frames(2);
    EXPECT_EQ(recorder(body).events, std::vector<std::string>{"enter:Volume0"});
    EXPECT_EQ(recorder(volumes[0]).events, std::vector<std::string>{"enter:Body"});
    EXPECT_TRUE(log.contains("exception in Thrower.OnTriggerEnter on 'Body': boom"));
}

TEST_F(TriggerFixture, PhysicsTriggerVolumesIgnoreStaticGeometryAndKinematicBodiesCount) {
    load([this](engine::Scene& s) {
        // The floor lies right through the volume but has no body, so the first three frames must
        // report nothing.
        box(s, "Floor", {0, 0, 0}, {10, 1, 10});
        SceneObject& v = volume(s, "Volume0", {0, 0, 0}, {4, 4, 4});
        v.addComponent<PhysicsRecorder>();
        volumes = {&v};
        body = &s.createObject("Lift");
        body->transform().setLocalPosition({0, 10, 0});
        // The second argument makes the body kinematic. At y = 10 it is well above the volume,
        // which ends at y = 2.
        body->addComponent<engine::RigidBody>(1.0f, true);
        body->addComponent<engine::BoxCollider>(glm::vec3(0.5f));
    });
    frames(3);
    EXPECT_TRUE(recorder(volumes[0]).events.empty());
    // Moved through its transform and not by a velocity; y = 1 puts the lift inside the volume,
    // and the next steps must notice.
    body->transform().setLocalPosition({0, 1, 0});
    frames(2);
    EXPECT_EQ(recorder(volumes[0]).events, std::vector<std::string>{"enter:Lift"});
}

}  // namespace
