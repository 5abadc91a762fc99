/*
 * Presses the settings panel's toggles, steering cycle and slider, then compares the label, the
 * stored value and the sounds that result. A test first writes whatever should already be stored,
 * then calls start(), which builds the panel and runs its first frame, and only then presses. The
 * two parameterised suites cover the toggles and the steering cycle from tables, with an absent
 * key as a case of its own. The ghost test builds a smaller scene itself and does not use start().
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Scripts/GameSettings.h"
#include "Scripts/GhostRun.h"
#include "tests/Scripts/HubRecorder.h"
#include "tests/Scripts/SoundFixture.h"

using gametest::SoundFixture;

namespace {

/// The settings panel as the menu has it: its labels, the three steering names, the slider bound to
/// `TiltSensitivity`, and the scene's sound manager.
class GameSettingsTest : public SoundFixture {
protected:
    GameSettings* settings = nullptr;
    gametest::HubRecorder* hub = nullptr;
    engine::UiSlider* slider = nullptr;
    std::vector<std::string> steerNames{"Wheel", "Buttons", "Tilt"};

    // Called from the test body rather than from SetUp(), because stored values and steerNames
    // have to be in place before the panel reads them.
    void start() {
        load([this](engine::Scene& s) {
            addSoundManager(s);
            hub = &s.createObject("Hub").addComponent<gametest::HubRecorder>();
            engine::SceneObject& panel = s.createObject("Settings");
            settings = &panel.addComponent<GameSettings>();
            auto text = [&](const char* name) { return &panel.createChild(name).addComponent<engine::UiText>(); };
            settings->TransmissionText = text("Transmission");
            settings->SteerControlText = text("Steering");
            settings->MetricsText = text("Metrics");
            settings->Music = text("Music");
            settings->Sound = text("Sound");
            slider = &panel.createChild("Tilt").addComponent<engine::UiSlider>();
            // The handler is named by a string, so this has to match the panel's method; without
            // the binding a drag would not reach the store.
            slider->onValueChanged.bind(settings, "TiltSensitivity");
            settings->tiltSlider = slider;
            settings->steerText = steerNames;
            settings->checksound = sound;
        });
        frames(1);
        // Drops the clicks and sounds of start-up, so that a test finds only what its own presses
        // cause.
        hub->take();
        oneShots();
    }
    std::string shown(const engine::Handle<engine::UiText>& label) const { return label->text; }
};

TEST_F(GameSettingsTest, AFreshInstallShowsTheDefaultsAndTurnsSoundAndMusicOn) {
    start();
    EXPECT_EQ(shown(settings->TransmissionText), "Automatic");
    EXPECT_EQ(shown(settings->SteerControlText), "Buttons");
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(shown(settings->MetricsText), "KMH");
    EXPECT_EQ(shown(settings->Music), "ON");
    EXPECT_EQ(shown(settings->Sound), "ON");
    // The fallback of -1 tells a stored 1 from a missing key, so this shows that start-up writes
    // the defaults and does not merely display them.
    EXPECT_EQ(prefs.getInt("music", -1), 1);
    EXPECT_EQ(prefs.getInt("sound", -1), 1);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(generalPlaying());
}

// One row of the toggle table. The member pointers choose the method to press and the label to
// read, so one test body serves all four toggles; an empty stored means the key is absent. For
// TransmissionAbsent the first press gives Manual and 2, the second Automatic and 1, so an absent
// key acts as Automatic.
struct ToggleCase {
    const char* name;
    void (GameSettings::*press)();
    const char* key;
    std::optional<int> stored;
    engine::Handle<engine::UiText> GameSettings::*label;
    const char* firstLabel;
    int firstStored;
    const char* secondLabel;
    int secondStored;
};

class Toggles : public GameSettingsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, TheFirstPressChangesWhatIsStoredAndShownAndTheNextChangesItBack) {
    const ToggleCase& c = GetParam();
    if (c.stored) prefs.setInt(c.key, *c.stored);
    start();
    // Called through a reference: GCC 12's vptr check misreads `settings->*c.press` here and stops the
    // sanitizer run with a false "invalid vptr".
    GameSettings& panel = *settings;
    (panel.*c.press)();
    EXPECT_EQ(shown(settings->*c.label), c.firstLabel);
    EXPECT_EQ(prefs.getInt(c.key, -1), c.firstStored);
    (panel.*c.press)();
    EXPECT_EQ(shown(settings->*c.label), c.secondLabel);
    EXPECT_EQ(prefs.getInt(c.key, -1), c.secondStored);
}

// Transmission and metrics are stored as 1 or 2, music and sound as 0 or 1. The lambda makes each
// row's name part of the test name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, Toggles,
    ::testing::Values(
        ToggleCase{"TransmissionAbsent", &GameSettings::SetTransmisionNext, "transmision", std::nullopt,
                   &GameSettings::TransmissionText, "Manual", 2, "Automatic", 1},
        ToggleCase{"TransmissionManual", &GameSettings::SetTransmisionNext, "transmision", 2,
                   &GameSettings::TransmissionText, "Automatic", 1, "Manual", 2},
        ToggleCase{"MetricsMph", &GameSettings::SetMetricsNext, "metrics", 2, &GameSettings::MetricsText, "KMH", 1,
                   "MPH", 2},
        ToggleCase{"MetricsAbsent", &GameSettings::SetMetricsNext, "metrics", std::nullopt,
                   &GameSettings::MetricsText, "MPH", 2, "KMH", 1},
        ToggleCase{"MusicOff", &GameSettings::SetMusicNext, "music", 0, &GameSettings::Music, "ON", 1, "OFF", 0},
        ToggleCase{"MusicOn", &GameSettings::SetMusicNext, "music", 1, &GameSettings::Music, "OFF", 0, "ON", 1},
        ToggleCase{"SoundOff", &GameSettings::SetSoundNext, "sound", 0, &GameSettings::Sound, "ON", 1, "OFF", 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameSettingsTest, MusicStoredOffIsStoppedAndTheFirstPressTurnsItOn) {
    prefs.setInt("music", 0);
    start();
    EXPECT_EQ(shown(settings->Music), "OFF");
    EXPECT_FALSE(musicPlaying());
    settings->SetMusicNext();
    EXPECT_TRUE(musicPlaying());
    settings->SetMusicNext();
    EXPECT_FALSE(musicPlaying());
}

TEST_F(GameSettingsTest, TurningSoundOnIsHeardAndTurningItOffIsSilent) {
    start();
    settings->SetSoundNext();
    EXPECT_FALSE(generalPlaying());
    EXPECT_TRUE(oneShots().empty());
    settings->SetSoundNext();
    EXPECT_TRUE(generalPlaying());
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"click"}));
    // Both presses raise the click event, but only the second is heard, as sound is off once the
    // first has taken effect.
    EXPECT_EQ(hub->take(), (std::vector<std::string>{"ClickSound", "ClickSound"}));
}

struct SteeringCase {
    std::optional<int> stored;
    bool next;
    const char* shownAtStart;
    const char* shownAfter;
    int storedAfter;
};

class SteeringCycle : public GameSettingsTest, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(SteeringCycle, StartsFromTheStoredMethod) {
    const SteeringCase& c = GetParam();
    if (c.stored) prefs.setInt("SteeringControlType", *c.stored);
    start();
    EXPECT_EQ(shown(settings->SteerControlText), c.shownAtStart);
    settings->SetSteering(c.next);
    EXPECT_EQ(shown(settings->SteerControlText), c.shownAfter);
    EXPECT_EQ(prefs.getInt("SteeringControlType"), c.storedAfter);
    EXPECT_EQ(hub->take(), (std::vector<std::string>{"ClickSound"}));
}

// The cycle is 1 Wheel, 2 Buttons, 3 Tilt and wraps at both ends: 3 forward gives 1, 1 back gives
// 3. An absent or out-of-range value counts as 2, so 7 forward gives 3 and -1 back gives 1.
INSTANTIATE_TEST_SUITE_P(StoredMethods, SteeringCycle,
                         ::testing::Values(SteeringCase{std::nullopt, true, "Buttons", "Tilt", 3},
                                           SteeringCase{2, false, "Buttons", "Wheel", 1},
                                           SteeringCase{3, true, "Tilt", "Wheel", 1},
                                           SteeringCase{3, false, "Tilt", "Buttons", 2},
                                           SteeringCase{1, false, "Wheel", "Tilt", 3},
                                           SteeringCase{7, true, "Buttons", "Tilt", 3},
                                           SteeringCase{-1, false, "Buttons", "Wheel", 1}));

TEST_F(GameSettingsTest, AShortListOfSteeringNamesIsNeverReadPastItsEnd) {
    steerNames = {"Wheel", "Buttons"};
    prefs.setInt("SteeringControlType", 3);
    start();
    EXPECT_EQ(shown(settings->SteerControlText), "");
    settings->SetSteering(true);
    EXPECT_EQ(shown(settings->SteerControlText), "Wheel");
    settings->SetSteering(false);
    EXPECT_EQ(prefs.getInt("SteeringControlType"), 3);
    // Going back from 1 stores 3 although the list has only two names; the label then keeps the
    // last text it had.
    EXPECT_EQ(shown(settings->SteerControlText), "Wheel");
}

TEST_F(GameSettingsTest, EveryStepOfADragIsStoredWithoutAClick) {
    prefs.setFloat("tiltsensitivity", 0.25f);
    start();
    EXPECT_EQ(slider->value(), 0.25f);
    for (float v : {0.3f, 0.42f, 0.9f}) {
        slider->setValue(v);
        EXPECT_EQ(prefs.getFloat("tiltsensitivity"), v);
    }
    // start() has emptied the recorder, so a click here could only come from the drag.
    EXPECT_TRUE(hub->take().empty());
}

}  // namespace

// Assigns only the Ghost label, so this also shows that the panel starts with its other labels
// unset.
TEST_F(GameSettingsTest, TheGhostCarIsOnUntilSwitchedOffAndEachPressFlipsIt) {
    engine::SceneObject* panel = nullptr;
    load([&](engine::Scene& s) {
        panel = &s.createObject("Settings");
        settings = &panel->addComponent<GameSettings>();
        settings->Ghost = &panel->createChild("Ghost").addComponent<engine::UiText>();
    });
    frames(1);
    EXPECT_EQ(shown(settings->Ghost), "ON");
    EXPECT_FALSE(prefs.hasKey(GhostRun::kShowKey)) << "showing what is stored writes nothing";
    // The key is still absent and counts as on, so the first press stores 0 and not 1.
    for (int expected : {0, 1, 0}) {
        settings->SetGhostNext();
        EXPECT_EQ(prefs.getInt(GhostRun::kShowKey, -1), expected);
        EXPECT_EQ(shown(settings->Ghost), expected ? "ON" : "OFF");
    }
}
