/*
 * Turns event calls into lines of text in a single list, so a test can compare which events were
 * raised, in what order and with what arguments in one expectation. Each handler formats its
 * argument, if it has one, and passes the line to note(); take() hands the list over and empties
 * it.
 */
#pragma once

#include <string>
#include <vector>

#include "Scripts/EventManager.h"
#include "platform/core/Component.h"

namespace gametest {

/// Listens to the gameplay hub's events that the HUD and its buttons raise, as the game's listeners do
/// (subscribed while enabled), and writes each raise as one line: "SwitchSteerControl 2", "ClickSound".
class HubRecorder : public engine::Component {
public:
    // Grows in the order of raising until take() empties it.
    std::vector<std::string> heard;

    // The events belong to EventManager, not to a scene, and outlive this component, so every
    // subscription here needs its match in OnDisable().
    void OnEnable() override {
        EventManager::SwitchSteerControlEvent.subscribe(this, &HubRecorder::steer);
        EventManager::VehicleTransmitionTypeEvent.subscribe(this, &HubRecorder::transmission);
        EventManager::StartEngineEvent.subscribe(this, &HubRecorder::startEngine);
        EventManager::ClickSoundEvent.subscribe(this, &HubRecorder::click);
        EventManager::GamePauseEvent.subscribe(this, &HubRecorder::pause);
        EventManager::ObjectiveDialogeEvent.subscribe(this, &HubRecorder::objective);
        EventManager::RateUSEvent.subscribe(this, &HubRecorder::rateUs);
        EventManager::ResetVehicleEvent.subscribe(this, &HubRecorder::reset);
        EventManager::GameCrashedEvent.subscribe(this, &HubRecorder::crashed);
    }
    void OnDisable() override {
        EventManager::SwitchSteerControlEvent.unsubscribe(this, &HubRecorder::steer);
        EventManager::VehicleTransmitionTypeEvent.unsubscribe(this, &HubRecorder::transmission);
        EventManager::StartEngineEvent.unsubscribe(this, &HubRecorder::startEngine);
        EventManager::ClickSoundEvent.unsubscribe(this, &HubRecorder::click);
        EventManager::GamePauseEvent.unsubscribe(this, &HubRecorder::pause);
        EventManager::ObjectiveDialogeEvent.unsubscribe(this, &HubRecorder::objective);
        EventManager::RateUSEvent.unsubscribe(this, &HubRecorder::rateUs);
        EventManager::ResetVehicleEvent.unsubscribe(this, &HubRecorder::reset);
        EventManager::GameCrashedEvent.unsubscribe(this, &HubRecorder::crashed);
    }

    /// The lines heard since the last call.
    std::vector<std::string> take() {
        // Swapping leaves heard empty, so a second call with nothing raised in between returns no
        // lines.
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }

private:
    void note(std::string line) { heard.push_back(std::move(line)); }
    static std::string flag(bool b) { return b ? "1" : "0"; }

    // The enum goes in as its number, so expected lines change if the enum's values do.
    void steer(eSteerControlType t) { note("SwitchSteerControl " + std::to_string(static_cast<int>(t))); }
    void transmission(eVehicleTransmitionType t) { note("Transmission " + std::to_string(static_cast<int>(t))); }
    void startEngine(bool on) { note("StartEngine " + flag(on)); }
    void click() { note("ClickSound"); }
    void pause(bool paused) { note("GamePause " + flag(paused)); }
    // The quotes keep an empty text visible: hiding with no text gives ObjectiveDialoge 0 ''.
    void objective(bool show, std::string text) { note("ObjectiveDialoge " + flag(show) + " '" + text + "'"); }
    void rateUs(bool show) { note("RateUS " + flag(show)); }
    void reset() { note("ResetVehicle"); }
    void crashed(bool show) { note("GameCrashed " + flag(show)); }
};

}  // namespace gametest
