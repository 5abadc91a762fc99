/*
 * Plays and silences the game's sounds in answer to events, using a background source, a general
 * source and the engine's master volume. The pause, fail, time-up, completion and vehicle-reset
 * paths meet in StopAllSounds, whose flag chooses between stopping both sources and restarting
 * those that are switched on. The switches are read from the store at each use, so a change counts
 * from the next sound or resume on. Either source may be unset, in which case its part is skipped.
 */
#include "Scripts/SoundManager.h"

#include "Scripts/EventManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

SoundManager::SoundManager() {
    bind("ClickSoundPlay", &SoundManager::ClickSoundPlay);
    bind("CheckPointSoundPlay", &SoundManager::CheckPointSoundPlay);
    bind("GameCompleteSoundPlay", &SoundManager::GameCompleteSoundPlay);
    bind("StopAllSounds", &SoundManager::StopAllSounds);
    bind("StopSounds", &SoundManager::StopSounds);
    bind("PlayAllSounds", &SoundManager::PlayAllSounds);
    bind("StopBackGroundSound", &SoundManager::StopBackGroundSound);
    bind("StopGenericSoundSound", &SoundManager::StopGenericSoundSound);
}

void SoundManager::OnEnable() {
    EventManager::ClickSoundEvent.subscribe(this, &SoundManager::ClickSoundPlay);
    // This event carries the flag itself: true on pausing, false on resuming.
    EventManager::GamePauseEvent.subscribe(this, &SoundManager::StopAllSounds);
    EventManager::GameCompleteEvent.subscribe(this, &SoundManager::GameCompleteSoundPlay);
    EventManager::GameFailEvent.subscribe(this, &SoundManager::StopSounds);
    EventManager::GameTimeUpEvent.subscribe(this, &SoundManager::StopSounds);
    EventManager::CheckPointPickEvent.subscribe(this, &SoundManager::CheckPointSoundPlay);
    EventManager::ResetVehicleEvent.subscribe(this, &SoundManager::PlayAllSounds);
}

void SoundManager::OnDisable() {
    EventManager::ClickSoundEvent.unsubscribe(this, &SoundManager::ClickSoundPlay);
    EventManager::GamePauseEvent.unsubscribe(this, &SoundManager::StopAllSounds);
    EventManager::GameCompleteEvent.unsubscribe(this, &SoundManager::GameCompleteSoundPlay);
    EventManager::GameFailEvent.unsubscribe(this, &SoundManager::StopSounds);
    EventManager::GameTimeUpEvent.unsubscribe(this, &SoundManager::StopSounds);
    EventManager::CheckPointPickEvent.unsubscribe(this, &SoundManager::CheckPointSoundPlay);
    EventManager::ResetVehicleEvent.unsubscribe(this, &SoundManager::PlayAllSounds);
}

// Only stops sources that are switched off; it starts none.
void SoundManager::Start() {
    const auto& prefs = engine().get<engine::PrefsStore>();
    if (prefs.getInt("sound") == 0 && generalMusicSource) generalMusicSource->stop();
    if (prefs.getInt("music") == 0 && backGroundMusicSource) backGroundMusicSource->stop();
    // A level that ended silenced left the master volume at 0; every new scene starts audible.
    setMasterVolume(1.0f);
}

void SoundManager::ClickSoundPlay() {
    if (switchOn("sound")) playOnGeneral(clickSound);
}

void SoundManager::CheckPointSoundPlay() {
    if (switchOn("sound")) playOnGeneral(checkPointPick);
}

void SoundManager::GameCompleteSoundPlay() {
    if (!switchOn("sound")) return;
    // Must come before the one-shot: it stops the general source too and would cut the fanfare off
    // if called after it.
    StopAllSounds(true);
    playOnGeneral(GameCompleteSound);
}

void SoundManager::StopAllSounds(bool isStop) {
    if (isStop) {
        if (backGroundMusicSource) backGroundMusicSource->stop();
        if (generalMusicSource) generalMusicSource->stop();
        setMasterVolume(0.0f);
        return;
    }
    // Each switch restores its own source and the volume. With music 1 and sound 0 the background
    // plays at volume 1 and the general source stays stopped; with both off the master volume
    // stays as it was, 0 after a pause.
    if (switchOn("music")) {
        if (backGroundMusicSource) backGroundMusicSource->play();
        setMasterVolume(1.0f);
    }
    if (switchOn("sound")) {
        if (generalMusicSource) generalMusicSource->play();
        setMasterVolume(1.0f);
    }
}

// The fail and time-up events pass no flag, so this fixes it to true, as PlayAllSounds fixes it to
// false for a vehicle reset.
void SoundManager::StopSounds() { StopAllSounds(true); }

void SoundManager::PlayAllSounds() { StopAllSounds(false); }

// Acts on the source alone: neither the stored "music" switch nor the master volume is consulted
// or changed.
void SoundManager::StopBackGroundSound(bool isstop) {
    if (!backGroundMusicSource) return;
    if (isstop)
        backGroundMusicSource->stop();
    else
        backGroundMusicSource->play();
}

void SoundManager::StopGenericSoundSound(bool isstop) {
    if (!generalMusicSource) return;
    if (isstop)
        generalMusicSource->stop();
    else
        generalMusicSource->play();
}

bool SoundManager::switchOn(const char* key) const { return engine().get<engine::PrefsStore>().getInt(key) == 1; }

// Does nothing when the engine has no AudioSystem.
void SoundManager::setMasterVolume(float volume) {
    if (auto* audio = engine().find<engine::AudioSystem>()) audio->setMasterVolume(volume);
}

void SoundManager::playOnGeneral(const std::string& clip) {
    if (generalMusicSource) generalMusicSource->playOneShot(clip);
}
