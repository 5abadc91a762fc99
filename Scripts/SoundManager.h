#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

/// The game's own sounds: the music loop and the click, checkpoint and completion one-shots. Follows the
/// stored "music" and "sound" switches (1 on; absent reads off) and silences everything through the
/// master volume while a level is paused or has ended. One sits in each scene that plays these sounds.
class SoundManager : public engine::Component {
public:
    // Scene settings. The general source is exempt from the master volume in the game's scenes, so the
    // completion fanfare (and a click on a paused level) is heard although the rest is silenced.
    engine::Handle<engine::AudioSource> backGroundMusicSource;
    engine::Handle<engine::AudioSource> generalMusicSource;
    std::string clickSound = "click";
    std::string checkPointPick = "checkpoint";
    std::string GameCompleteSound = "complete";

    SoundManager();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ClickSoundPlay();
    void CheckPointSoundPlay();
    void GameCompleteSoundPlay();
    /// True silences everything; false resumes by the switches.
    void StopAllSounds(bool isStop);
    void StopSounds();
    void PlayAllSounds();
    void StopBackGroundSound(bool isstop);
    void StopGenericSoundSound(bool isstop);

private:
    bool switchOn(const char* key) const;
    void setMasterVolume(float volume);
    void playOnGeneral(const std::string& clip);
};
