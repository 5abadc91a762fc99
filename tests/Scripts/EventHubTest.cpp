/*
 * These tests cover the game's static event hub and the static level state next to it. Components
 * subscribe in `OnEnable` and unsubscribe in `OnDisable`, so activating, disabling or unloading an
 * object decides whether a raise reaches it, even when that happens inside another raise. The
 * events and the state outlive a scene, which is why the tests check for listeners left behind and
 * the fixture resets the values afterwards. The last test pins the numeric values of the stored
 * enumerations.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/eMenuPanelState.h"
#include "Scripts/eSpeedoMeterUnitType.h"
#include "Scripts/eSteerControlType.h"
#include "Scripts/eVehicleTransmitionType.h"
#include "tests/core/EngineFixture.h"

using namespace enginetest;

namespace {

/// Subscribes while enabled, as every listener of the game does, and records what it hears.
class ModeListener : public engine::Component {
public:
    // Subscribing and unsubscribing must name the same object and method, or the listener would
    // stay registered after being disabled.
    void OnEnable() override { EventManager::SetModeStateEvent.subscribe(this, &ModeListener::SetMode); }
    void OnDisable() override { EventManager::SetModeStateEvent.unsubscribe(this, &ModeListener::SetMode); }
    void SetMode(eModeState mode) { heard.push_back(static_cast<int>(mode)); }
    std::vector<int> heard;
};

/// Activates the chosen vehicle, then announces the mode, like the level setup's vehicle switch.
class VehicleSwitcher : public engine::Component {
public:
    engine::ObjectRef vehicles;
    void OnEnable() override { EventManager::SwitchVehicleEvent.subscribe(this, &VehicleSwitcher::SetVehicleControls); }
    void OnDisable() override {
        EventManager::SwitchVehicleEvent.unsubscribe(this, &VehicleSwitcher::SetVehicleControls);
    }
    // The order matters: activating the vehicle runs `OnEnable` on its components, which
    // subscribes them in time for the raise that follows. Raised first, the mode would miss the
    // new vehicle. `index` must be that of an existing child, as it is not checked here.
    void SetVehicleControls(int index) {
        vehicles->child(static_cast<std::size_t>(index))->setActive(true);
        EventManager::SetModeStateEvent.raise(Menu_UI_Controllers::modeSelectionState);
    }
};

class EventHubTest : public EngineFixture {
protected:
    // These are static and would carry over into the next test. Mode 0 stands for "nothing
    // chosen", since the named modes start at 1.
    void TearDown() override {
        Menu_UI_Controllers::modeSelectionState = static_cast<eModeState>(0);
        Constants::levelOver = false;
        Constants::lastCheckpoint = nullptr;
    }
};

TEST_F(EventHubTest, ADisabledAndReEnabledListenerIsCalledOncePerRaise) {
    ModeListener* listener = nullptr;
    load([&](engine::Scene& s) { listener = &s.createObject("l").addComponent<ModeListener>(); });
    // Switches the listener off and on twice, once through the component and once through its
    // object. If either path subscribed again without unsubscribing, one raise would be recorded
    // more than once.
    listener->setEnabled(false);
    listener->setEnabled(true);
    listener->object().setActive(false);
    listener->object().setActive(true);
    EventManager::SetModeStateEvent.raise(eModeState::Advanced);
    EXPECT_EQ(listener->heard, (std::vector<int>{static_cast<int>(eModeState::Advanced)}));
}

TEST_F(EventHubTest, AVehicleActivatedInsideARaiseHearsTheModeAnnouncedAfterwards) {
    ModeListener* onVehicle = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& list = s.createObject("Vehicles");
        list.createChild("car0", false);
        // Both cars are created inactive, so this listener is not subscribed yet. Raising the
        // switch event with 1 activates "car1", the second child, and the nested raise then
        // delivers Beginner to it exactly once.
        onVehicle = &list.createChild("car1", false).addComponent<ModeListener>();
        s.createObject("VehicleManager").addComponent<VehicleSwitcher>().vehicles = list;
    });
    Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
    EventManager::SwitchVehicleEvent.raise(1);
    EXPECT_EQ(onVehicle->heard, (std::vector<int>{static_cast<int>(eModeState::Beginner)}));
}

TEST_F(EventHubTest, WithoutAModeChoiceListenersReceiveZero) {
    ModeListener* listener = nullptr;
    load([&](engine::Scene& s) { listener = &s.createObject("l").addComponent<ModeListener>(); });
    // No mode was set, so the static still holds 0, which matches no named mode. Listeners have to
    // cope with that value.
    EventManager::SetModeStateEvent.raise(Menu_UI_Controllers::modeSelectionState);
    EXPECT_EQ(listener->heard, (std::vector<int>{0}));
}

TEST_F(EventHubTest, SceneUnloadLeavesNoListenerBehind) {
    load([](engine::Scene& s) { s.createObject("l").addComponent<ModeListener>(); });
    EXPECT_EQ(EventManager::SetModeStateEvent.listenerCount(), 1u);
    // The load is only requested here and takes place during the next frame, so the listener count
    // is checked after that frame. The raise at the end shows that an event can be raised without
    // listeners.
    engine.scenes().requestLoad(1);
    frames(1);
    EXPECT_EQ(EventManager::SetModeStateEvent.listenerCount(), 0u);
    EXPECT_NO_THROW(EventManager::GameCompleteEvent.raise());
}

TEST_F(EventHubTest, ConstantsClearTheLevelStateWhenTheGameplaySceneStarts) {
    load([](engine::Scene& s) { s.createObject("marker"); });
    // Both values are set while the first scene is loaded, to show that they survive the load. The
    // second scene has a "marker" of its own, so the empty reference at the end also shows that
    // the checkpoint is not matched again by name.
    Constants::lastCheckpoint = scene().findRoot("marker");
    Constants::levelOver = true;

    load([](engine::Scene& s) {
        s.createObject("Constants").addComponent<Constants>();
        s.createObject("marker");
    });
    EXPECT_TRUE(Constants::levelOver);  // cleared in Start, on the first frame
    frames(1);
    EXPECT_FALSE(Constants::levelOver);
    EXPECT_FALSE(Constants::lastCheckpoint);
}

TEST_F(EventHubTest, ConsoleRaisesHubEventsByNameWithTextPayloads) {
    ModeListener* listener = nullptr;
    load([&](engine::Scene& s) { listener = &s.createObject("l").addComponent<ModeListener>(); });
    engine::NamedEvent* event = engine::EventRegistry::instance().find("SetModeStateEvent");
    ASSERT_NE(event, nullptr);
    // The payload arrives as text: "2" is converted to the event's own type and gives Advanced,
    // whose number is 2. With no argument there is nothing to convert, and the call throws instead
    // of raising a default value.
    event->raiseFromText({"2"}, engine);
    EXPECT_EQ(listener->heard, (std::vector<int>{static_cast<int>(eModeState::Advanced)}));
    EXPECT_THROW(event->raiseFromText({}, engine), engine::BadArgument);
}

// Scoped, so that a component's fields may carry the members' names (a HUD's `SteeringWheel` object,
// the menu's `GaragePanel`) without the two meaning one another.
static_assert(!std::is_convertible_v<eSteerControlType, int> && !std::is_convertible_v<eMenuPanelState, int> &&
              !std::is_convertible_v<eModeState, int> && !std::is_convertible_v<eSpeedoMeterUnitType, int> &&
              !std::is_convertible_v<eVehicleTransmitionType, int>);

TEST(StoredEnumerations, KeepTheNumbersThatSavedDataUses) {
    struct Case {
        int value;
        int expected;
    };
    // Scoped enumerations do not convert to int by themselves; a generic lambda does the cast for
    // all five types.
    auto n = [](auto member) { return static_cast<int>(member); };
    using S = eSteerControlType;
    using T = eVehicleTransmitionType;
    using U = eSpeedoMeterUnitType;
    using P = eMenuPanelState;
    using M = eModeState;
    // Saved data holds these numbers and not the names, so inserting or reordering a member would
    // change what old saves mean: a stored 2 has to go on meaning MPH or Manual. New members need
    // unused numbers.
    for (const Case& c : std::initializer_list<Case>{
             {n(S::SteeringWheel), 1}, {n(S::SteeringButton), 2}, {n(S::SteeringTilt), 3},
             {n(T::Automatic), 1}, {n(T::Manual), 2}, {n(U::KMH), 1}, {n(U::MPH), 2},
             {n(P::ModeSelectionPanel), 1}, {n(P::GaragePanel), 2}, {n(P::SettingPanel), 3},
             {n(P::LevelSelectionPanel), 4}, {n(P::TapPlayPanel), 5}, {n(P::HeaderPanel), 6},
             {n(P::LoadingPanel), 7}, {n(P::ExitPanel), 8}, {n(P::InfoPanel), 9}, {n(M::Beginner), 1},
             {n(M::Advanced), 2}, {n(M::Challenge), 3}})
        EXPECT_EQ(c.value, c.expected);
}

}  // namespace
