/*
 * Checks how the controls bridge carries stored preferences into the shared kit settings and the
 * vehicle, and how its buttons change them during play. Each test writes prefs first, then
 * startLevel() builds a recorder, a vehicle and the bridge and runs one frame. From then on the
 * bridge's effects are read in three places: the events collected by the recorder, the flags in
 * the kit settings and the gearbox state of the car. Draining the recorder with take() separates
 * the events of level start from those of the step under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/EventManager.h"
#include "Scripts/Vehicle_UIController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/vehicle/KitSettings.h"
#include "platform/vehicle/VehicleAssembly.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTunings.h"
#include "tests/Scripts/HubRecorder.h"
#include "tests/core/EngineFixture.h"

namespace {

/// Announces its vehicle from its own start, as the level setup does before the bridge starts.
class VehicleAnnouncer : public engine::Component {
public:
    engine::ObjectRef vehicle;
    void Start() override { EventManager::SwitchVehicleControlsEvent.raise(vehicle); }
};

class Vehicle_UIControllerTest : public enginetest::EngineFixture {
protected:
    // The store, the physics world and the kit settings belong to the engine's services, so they
    // outlive a level; only the scene objects below are made anew by each startLevel().
    engine::MemoryPrefsStore& prefs = engine.services().add(std::make_unique<engine::MemoryPrefsStore>());
    engine::PhysicsWorld& physics = engine.services().add(std::make_unique<engine::PhysicsWorld>());
    engine::KitSettings& kit = engine::KitSettings::of(engine);
    gametest::HubRecorder* hub = nullptr;
    Vehicle_UIController* bridge = nullptr;
    engine::VehicleController* car = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // The same store is also registered under its interface, so code that asks for a
        // PrefsStore reads what the tests write through prefs.
        engine.services().alias<engine::PrefsStore>(prefs);
    }
    /// The level's start: the vehicle (announced first, unless `announce` is off), then the bridge.
    void startLevel(bool announce = true) {
        load([&](engine::Scene& s) {
            hub = &s.createObject("Recorder").addComponent<gametest::HubRecorder>();
            engine::SceneObject& vehicle = s.createObject("Vehicle");
            car = &engine::assembleVehicle(vehicle, engine::VehicleTunings::byName("hatchback"));
            // Created ahead of the bridge so that its Start, which raises the event, runs first.
            // With announce off nobody raises it, and a test can do so later by hand.
            if (announce) s.createObject("VehicleManager").addComponent<VehicleAnnouncer>().vehicle = vehicle;
            bridge = &s.createObject("Vehicle_UIController").addComponent<Vehicle_UIController>();
        });
        frames(1);
    }
};

// One row of stored input and the expected outcome. An empty optional means the key is not written
// at all, which is a different case from a stored 0.
struct StoredSettings {
    const char* name;
    std::optional<int> steering, transmission, metrics;
    std::optional<float> tilt;
    // What the level starts with:
    int announcedSteering;
    bool wheel, tiltSteering;
    engine::SpeedUnit unit;
    float tiltSensitivity;
    // Differs from announcedSteering when the stored value is out of range: 7 is played as 2 but
    // stays 7 in the store, whereas a key that was absent is written as 2.
    int storedSteeringAfter;
};

TEST_F(Vehicle_UIControllerTest, StoredSettingsReachTheKitAtLevelStart) {
    // Steering 1 is the wheel, 2 the buttons and 3 tilt; anything else acts as 2. For metrics only
    // 2 gives mph, so 5, 0 and an absent key all end as km/h.
    const StoredSettings cases[] = {
        {"fresh install", {}, {}, {}, {}, 2, false, false, engine::SpeedUnit::Kmh, 0.0f, 2},
        {"tilt, manual, mph", 3, 2, 2, 0.7f, 3, false, true, engine::SpeedUnit::Mph, 0.7f, 3},
        {"wheel, km/h", 1, 1, 1, 0.25f, 1, true, false, engine::SpeedUnit::Kmh, 0.25f, 1},
        {"values no build wrote", 7, 9, 5, {}, 2, false, false, engine::SpeedUnit::Kmh, 0.0f, 7},
        {"steering zero", 0, {}, 0, {}, 2, false, false, engine::SpeedUnit::Kmh, 0.0f, 0},
    };
    for (const StoredSettings& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.clear();
        // The kit settings survive from one case to the next, so they are reset and then given the
        // opposite of what most rows expect. A bridge that only switched flags on, and never off,
        // would fail here.
        kit = engine::KitSettings{};
        kit.useSteeringWheel = kit.useTilt = true;  // whatever the last level left
        kit.automaticGear = false;
        if (c.steering) prefs.setInt("SteeringControlType", *c.steering);
        if (c.transmission) prefs.setInt("transmision", *c.transmission);
        if (c.metrics) prefs.setInt("metrics", *c.metrics);
        if (c.tilt) prefs.setFloat("tiltsensitivity", *c.tilt);
        startLevel();

        // The whole list is compared, so an extra or reordered event fails too. The transmission
        // is announced as 1 in every row, even where 2 or 9 was stored.
        EXPECT_EQ(hub->take(), (std::vector<std::string>{"SwitchSteerControl " + std::to_string(c.announcedSteering),
                                                         "Transmission 1"}));
        EXPECT_EQ(kit.useSteeringWheel, c.wheel);
        EXPECT_EQ(kit.useTilt, c.tiltSteering);
        EXPECT_EQ(kit.speedUnit, c.unit);
        EXPECT_FLOAT_EQ(kit.tiltSensitivity, c.tiltSensitivity);
        EXPECT_TRUE(kit.automaticGear);
        EXPECT_FALSE(car->semiAutomatic);
        // The default of -99 cannot be mistaken for a stored value, so the fresh install row
        // proves that 2 was really written.
        EXPECT_EQ(prefs.getInt("SteeringControlType", -99), c.storedSteeringAfter);
        EXPECT_EQ(prefs.getInt("transmision"), 1);
        EXPECT_TRUE(car->automaticGearbox());
    }
}

TEST_F(Vehicle_UIControllerTest, TheSteeringButtonCyclesWheelButtonsTiltWithoutStoringIt) {
    prefs.setInt("SteeringControlType", 3);
    startLevel();
    hub->take();
    struct Step {
        int mode;
        bool wheel, tilt;
    };
    // Starting from the stored 3, the first press wraps round to 1, then 2, 3 and 1 again. Mode 2
    // is the one with both flags off.
    for (const Step& step : {Step{1, true, false}, Step{2, false, false}, Step{3, false, true}, Step{1, true, false}}) {
        bridge->SwitchSteerControl();
        EXPECT_EQ(hub->take(), (std::vector<std::string>{"SwitchSteerControl " + std::to_string(step.mode)}));
        EXPECT_EQ(kit.useSteeringWheel, step.wheel) << step.mode;
        EXPECT_EQ(kit.useTilt, step.tilt) << step.mode;
    }
    EXPECT_EQ(prefs.getInt("SteeringControlType"), 3);
    // The cycle ended on mode 1, so the wheel flag is still on; 0 lies outside the modes 1 to 3
    // and must leave it so.
    bridge->ChangeSteerControlRuntime(static_cast<eSteerControlType>(0));
    EXPECT_TRUE(kit.useSteeringWheel) << "an unknown mode changes nothing";
}

TEST_F(Vehicle_UIControllerTest, TheTransmissionButtonAnnouncesAutomaticFirstThenManual) {
    startLevel();
    hub->take();
    // The level already starts in automatic, yet the first press announces 1 again instead of
    // switching to manual. Only the second press reaches 2, and the third returns to 1.
    bridge->ChangeVehicleTransmision();
    EXPECT_EQ(hub->take(), (std::vector<std::string>{"Transmission 1"}));
    EXPECT_TRUE(kit.automaticGear);
    bridge->ChangeVehicleTransmision();
    EXPECT_EQ(hub->take(), (std::vector<std::string>{"Transmission 2"}));
    EXPECT_FALSE(kit.automaticGear);
    EXPECT_TRUE(car->semiAutomatic);
    EXPECT_FALSE(car->automaticGearbox());
    bridge->ChangeVehicleTransmision();
    EXPECT_EQ(hub->take(), (std::vector<std::string>{"Transmission 1"}));
    EXPECT_TRUE(car->automaticGearbox());
    EXPECT_EQ(prefs.getInt("transmision"), 1) << "nothing is stored at run time";
}

TEST_F(Vehicle_UIControllerTest, StartingBeforeTheVehicleIsAnnouncedStillAppliesEverySetting) {
    prefs.setInt("metrics", 2);
    prefs.setFloat("tiltsensitivity", 0.4f);
    startLevel(false);
    EXPECT_EQ(kit.speedUnit, engine::SpeedUnit::Mph);
    EXPECT_FLOAT_EQ(kit.tiltSensitivity, 0.4f);
    // This log entry belongs to the moment a vehicle is handed over, so it must not appear while
    // none has been announced.
    EXPECT_FALSE(log.contains("set ui controls"));

    bridge->ChangeVehicleTransmision();
    // Two presses are needed because the first one only repeats automatic. The kit takes the
    // choice at once, while the car gets it when the event below arrives.
    bridge->ChangeVehicleTransmision();  // manual, with no vehicle yet
    EXPECT_FALSE(kit.automaticGear);
    EventManager::SwitchVehicleControlsEvent.raise(engine::ObjectRef(car->object()));
    EXPECT_TRUE(car->semiAutomatic) << "the vehicle announced late takes the transmission chosen";
    EXPECT_FALSE(car->automaticGearbox());
}

TEST_F(Vehicle_UIControllerTest, TheEngineButtonIsRelayedWithAClick) {
    startLevel();
    hub->take();
    bridge->EngineStart(false);
    bridge->EngineStart(true);
    // Each call gives two events in a fixed order, the engine request with its flag as 0 or 1 and
    // then the click, for stopping as well as for starting.
    EXPECT_EQ(hub->take(), (std::vector<std::string>{"StartEngine 0", "ClickSound", "StartEngine 1", "ClickSound"}));
}

}  // namespace
