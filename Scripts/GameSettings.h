#pragma once

#include <string>
#include <vector>

#include "Scripts/SoundManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

/// The settings panel: transmission, steering method, speed unit, music, sound and tilt sensitivity,
/// each changed one press at a time and written to the store at once. Every press starts from what is
/// stored, so the first press always changes what is shown and stored.
class GameSettings : public engine::Component {
public:
    // Scene settings.
    engine::Handle<engine::UiText> TransmissionText;
    engine::Handle<engine::UiText> SteerControlText;
    /// Entry k names the steering method stored as k + 1.
    std::vector<std::string> steerText;
    engine::Handle<engine::UiText> MetricsText;
    engine::Handle<engine::UiText> Music;
    engine::Handle<engine::UiText> Sound;
    /// Shows whether the best run's ghost car drives along (`GhostRun::kShowKey`).
    engine::Handle<engine::UiText> Ghost;
    engine::Handle<engine::UiSlider> tiltSlider;
    engine::Handle<SoundManager> checksound;

    static constexpr int kSteeringMethods = 3;
    static constexpr int kDefaultSteering = 2;  ///< the on-screen buttons

    GameSettings();

    void Start() override;
    void inspect(engine::InspectFields& out) const override;

    void setAllPrefs();
    void SetTransmisionNext();
    void SetSteering(bool temp);
    void SetMetricsNext();
    void SetMusicNext();
    void SetSoundNext();
    void SetGhostNext();
    void TiltSensitivity(float value);

private:
    /// A stored value that names a method, as its index; the default's index for anything else.
    static int steeringIndex(int stored);
    void showSteering();
    void showSwitch(const engine::Handle<engine::UiText>& label, bool on);
    void applyMusic(bool on);
    void applySound(bool on);
    void click();

    int sCount = kDefaultSteering - 1;
};
