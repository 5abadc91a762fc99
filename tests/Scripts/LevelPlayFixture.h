/*
 * Gives the level-play tests an engine with its services and a component that writes down the
 * events it hears. A test stores its prefs, loads a scene holding the recorder, drives the scripts
 * and then compares the recorded text with the expected list. The events and the level state are
 * static and outlive a single scene, so the recorder drops its subscriptions when disabled and the
 * fixture resets the state in TearDown.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Constants.h"
#include "Scripts/EventManager.h"
#include "Scripts/LevelEndGate.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/Timer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/TextFormat.h"
#include "tests/core/EngineFixture.h"

namespace leveltest {

/// Records the level-play hub raises it hears, in order, as text: "GameCompleteEvent",
/// "SetScoreTextEvent 100", "ParkingBarProgressEvent -0.9".
class LevelEventRecorder : public engine::Component {
public:
    // Grows with each raise; a test that cares only about later events clears it first.
    std::vector<std::string> heard;

    // Each subscription here needs its match in OnDisable. The events are static, so one left
    // behind would call into a recorder that is gone, or carry over into the next test.
    void OnEnable() override {
        EventManager::GameCompleteEvent.subscribe(this, &LevelEventRecorder::complete);
        EventManager::GameFailEvent.subscribe(this, &LevelEventRecorder::fail);
        EventManager::GameTimeUpEvent.subscribe(this, &LevelEventRecorder::timeUp);
        EventManager::SetScoreTextEvent.subscribe(this, &LevelEventRecorder::score);
        EventManager::CheckPointPickEvent.subscribe(this, &LevelEventRecorder::pick);
        EventManager::ParkingBarActiveEvent.subscribe(this, &LevelEventRecorder::bar);
        EventManager::ParkingBarProgressEvent.subscribe(this, &LevelEventRecorder::progress);
        EventManager::SetWrongWayParking.subscribe(this, &LevelEventRecorder::wrongWay);
        EventManager::SwitchVehicleControlsEvent.subscribe(this, &LevelEventRecorder::vehicle);
    }
    void OnDisable() override {
        EventManager::GameCompleteEvent.unsubscribe(this, &LevelEventRecorder::complete);
        EventManager::GameFailEvent.unsubscribe(this, &LevelEventRecorder::fail);
        EventManager::GameTimeUpEvent.unsubscribe(this, &LevelEventRecorder::timeUp);
        EventManager::SetScoreTextEvent.unsubscribe(this, &LevelEventRecorder::score);
        EventManager::CheckPointPickEvent.unsubscribe(this, &LevelEventRecorder::pick);
        EventManager::ParkingBarActiveEvent.unsubscribe(this, &LevelEventRecorder::bar);
        EventManager::ParkingBarProgressEvent.unsubscribe(this, &LevelEventRecorder::progress);
        EventManager::SetWrongWayParking.unsubscribe(this, &LevelEventRecorder::wrongWay);
        EventManager::SwitchVehicleControlsEvent.unsubscribe(this, &LevelEventRecorder::vehicle);
    }
    /// How many times `entry` was heard.
    long count(const std::string& entry) const { return std::count(heard.begin(), heard.end(), entry); }

private:
    void complete() { heard.push_back("GameCompleteEvent"); }
    void fail() { heard.push_back("GameFailEvent"); }
    void timeUp() { heard.push_back("GameTimeUpEvent"); }
    void score(int points) { heard.push_back("SetScoreTextEvent " + std::to_string(points)); }
    void pick() { heard.push_back("CheckPointPickEvent"); }
    void bar(bool on) { heard.push_back(std::string("ParkingBarActiveEvent ") + (on ? "1" : "0")); }
    // The shortest form keeps the expected text readable: 1 is recorded as "1" and not as
    // "1.000000", which std::to_string would give.
    void progress(float p) { heard.push_back("ParkingBarProgressEvent " + engine::formatShortest(p)); }
    void wrongWay(bool on) { heard.push_back(std::string("SetWrongWayParking ") + (on ? "1" : "0")); }
    // An empty reference is recorded as "none" instead of being followed.
    void vehicle(engine::ObjectRef v) { heard.push_back("SwitchVehicleControlsEvent " + (v ? v->path() : "none")); }
};

/// An engine with the services level play uses (an in-memory store, physics, render settings), and the
/// process-wide level state put back after each test.
class LevelPlayFixture : public enginetest::EngineFixture {
protected:
    // These are set up with the fixture object itself, before SetUp runs, so a derived SetUp can
    // store prefs before it loads its scene. The services own the objects; the members only refer
    // to them.
    engine::MemoryPrefsStore& prefs = addPrefs();
    engine::PhysicsWorld& physics = engine.services().add(std::make_unique<engine::PhysicsWorld>());
    engine::RenderSettings& render = engine.services().add(std::make_unique<engine::RenderSettings>());

    void TearDown() override {
        // Zero stands for no mode chosen.
        Menu_UI_Controllers::modeSelectionState = static_cast<eModeState>(0);
        Constants::levelOver = false;
        // Drops the reference to an object of the scene that just ran.
        Constants::lastCheckpoint = nullptr;
        LevelEndGate::reset();
        Timer::min = 0;
        Timer::sec = 0.0f;
    }

private:
    engine::MemoryPrefsStore& addPrefs() {
        auto& store = engine.services().add(std::make_unique<engine::MemoryPrefsStore>());
        // Makes the same object answer lookups by the PrefsStore interface, while tests keep the
        // concrete type for clear() and entries().
        engine.services().alias<engine::PrefsStore>(store);
        return store;
    }
};

}  // namespace leveltest
