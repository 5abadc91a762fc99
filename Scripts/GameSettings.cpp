/*
 * Keeps the settings panel's labels, the stored preferences and the sound manager in step. At
 * start, setAllPrefs reads the store, fills the labels and applies music and sound. After that
 * each button handler works out the next value from the store, writes it, updates its label and
 * raises the click sound. Labels, slider and sound manager are optional handles that are checked
 * before use.
 */
#include "Scripts/GameSettings.h"

#include "Scripts/EventManager.h"
#include "Scripts/GhostRun.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

namespace {
engine::PrefsStore& store(engine::Engine& e) { return e.get<engine::PrefsStore>(); }

void show(const engine::Handle<engine::UiText>& label, const char* text) {
    if (label) label->setText(text);
}
}  // namespace

GameSettings::GameSettings() {
    bind("setAllPrefs", &GameSettings::setAllPrefs);
    bind("SetTransmisionNext", &GameSettings::SetTransmisionNext);
    bind("SetSteering", &GameSettings::SetSteering);
    bind("SetMetricsNext", &GameSettings::SetMetricsNext);
    bind("SetMusicNext", &GameSettings::SetMusicNext);
    bind("SetSoundNext", &GameSettings::SetSoundNext);
    bind("SetGhostNext", &GameSettings::SetGhostNext);
    bind("TiltSensitivity", &GameSettings::TiltSensitivity);
}

void GameSettings::Start() { setAllPrefs(); }

void GameSettings::inspect(engine::InspectFields& out) const { out.emplace_back("sCount", std::to_string(sCount)); }

void GameSettings::setAllPrefs() {
    engine::PrefsStore& prefs = store(engine());
    // Transmission and speed unit use the same coding: 1 is the first choice and the default, and
    // the buttons store 2 for the other.
    show(TransmissionText, prefs.getInt("transmision", 1) == 1 ? "Automatic" : "Manual");
    sCount = steeringIndex(prefs.getInt("SteeringControlType", kDefaultSteering));
    showSteering();
    if (tiltSlider) tiltSlider->setValue(prefs.getFloat("tiltsensitivity", 0.5f));
    show(MetricsText, prefs.getInt("metrics", 1) == 1 ? "KMH" : "MPH");
    // Writes the default when the key is missing, so that SetSoundNext can read the key without
    // giving a default of its own; music works the same way.
    if (!prefs.hasKey("sound")) prefs.setInt("sound", 1);
    applySound(prefs.getInt("sound") != 0);
    if (!prefs.hasKey("music")) prefs.setInt("music", 1);
    applyMusic(prefs.getInt("music") != 0);
    showSwitch(Ghost, prefs.getInt(GhostRun::kShowKey, 1) != 0);
}

void GameSettings::SetTransmisionNext() {
    engine::PrefsStore& prefs = store(engine());
    // Read with the same default as the label: with nothing stored the panel shows Automatic, and
    // the first press stores 2 for Manual.
    const bool toAutomatic = prefs.getInt("transmision", 1) != 1;
    show(TransmissionText, toAutomatic ? "Automatic" : "Manual");
    prefs.setInt("transmision", toAutomatic ? 1 : 2);
    click();
}

void GameSettings::SetSteering(bool temp) {
    sCount = steeringIndex(store(engine()).getInt("SteeringControlType", kDefaultSteering));
    // Adding one less than the number of methods steps back without going negative: from index 0,
    // (0 + 2) % 3 gives 2, and forward from 2, (2 + 1) % 3 gives 0.
    sCount = (sCount + (temp ? 1 : kSteeringMethods - 1)) % kSteeringMethods;
    showSteering();
    // The store counts methods from 1 while sCount counts from 0, the reverse of steeringIndex.
    store(engine()).setInt("SteeringControlType", sCount + 1);
    click();
}

void GameSettings::SetMetricsNext() {
    engine::PrefsStore& prefs = store(engine());
    const bool toKmh = prefs.getInt("metrics", 1) != 1;
    show(MetricsText, toKmh ? "KMH" : "MPH");
    prefs.setInt("metrics", toKmh ? 1 : 2);
    click();
}

void GameSettings::SetMusicNext() {
    engine::PrefsStore& prefs = store(engine());
    const bool on = prefs.getInt("music") == 0;
    prefs.setInt("music", on ? 1 : 0);
    applyMusic(on);
    click();
}

void GameSettings::SetSoundNext() {
    engine::PrefsStore& prefs = store(engine());
    const bool on = prefs.getInt("sound") == 0;
    prefs.setInt("sound", on ? 1 : 0);
    applySound(on);
    click();
}

void GameSettings::SetGhostNext() {
    engine::PrefsStore& prefs = store(engine());
    // The ghost key is not written at start, so the default of 1 has to match setAllPrefs; a
    // missing key counts as on and the first press stores 0.
    const bool on = prefs.getInt(GhostRun::kShowKey, 1) == 0;
    prefs.setInt(GhostRun::kShowKey, on ? 1 : 0);
    showSwitch(Ghost, on);
    click();
}

void GameSettings::TiltSensitivity(float value) { store(engine()).setFloat("tiltsensitivity", value); }

int GameSettings::steeringIndex(int stored) {
    // Stored 1 to 3 become 0 to 2; a stored 0 or 4 gives 1, the default's index.
    return stored >= 1 && stored <= kSteeringMethods ? stored - 1 : kDefaultSteering - 1;
}

void GameSettings::showSteering() {
    // If steerText has no entry for the method, the label keeps its old text.
    if (SteerControlText && static_cast<std::size_t>(sCount) < steerText.size())
        SteerControlText->setText(steerText[static_cast<std::size_t>(sCount)]);
}

void GameSettings::showSwitch(const engine::Handle<engine::UiText>& label, bool on) { show(label, on ? "ON" : "OFF"); }

void GameSettings::applyMusic(bool on) {
    showSwitch(Music, on);
    // The manager's call takes a stop flag, hence the negation; applySound does the same.
    if (checksound) checksound->StopBackGroundSound(!on);
}

void GameSettings::applySound(bool on) {
    showSwitch(Sound, on);
    if (checksound) checksound->StopGenericSoundSound(!on);
}

void GameSettings::click() { EventManager::ClickSoundEvent.raise(); }
