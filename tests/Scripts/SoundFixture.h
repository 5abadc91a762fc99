#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/StandardClips.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "tests/core/EngineFixture.h"

namespace gametest {

/// An engine with a silent audio device that records what plays, the game's clips and an in-memory
/// store; `addSoundManager` puts a sound manager with its two sources into the scene being built, as the
/// game's scenes have them (music looping from the start, the general source exempt from the master
/// volume). The general source gets a clip of its own here so that tests can hear it play and stop.
class SoundFixture : public enginetest::EngineFixture {
protected:
    engine::MemoryPrefsStore& prefs = addPrefs();
    engine::AudioSystem& audio = engine::AudioSystem::install(engine, std::make_unique<engine::HeadlessAudioBackend>());
    SoundManager* sound = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::StandardClips::addTo(audio);
    }

    SoundManager& addSoundManager(engine::Scene& s) {
        engine::SceneObject& o = s.createObject("SoundManager");
        auto& music = o.createChild("Music").addComponent<engine::AudioSource>();
        music.clip = "music";
        music.loop = true;
        music.playOnAwake = true;
        auto& general = o.createChild("General").addComponent<engine::AudioSource>();
        general.clip = "engine";
        general.loop = true;
        general.playOnAwake = true;
        general.ignoreMasterVolume = true;
        sound = &o.addComponent<SoundManager>();
        sound->backGroundMusicSource = &music;
        sound->generalMusicSource = &general;
        return *sound;
    }

    bool musicPlaying() const { return sound->backGroundMusicSource->isPlaying(); }
    bool generalPlaying() const { return sound->generalMusicSource->isPlaying(); }
    /// The one-shots heard since the last call, by clip name.
    std::vector<std::string> oneShots() {
        std::vector<std::string> clips;
        for (const auto& shot : audio.takeOneShots()) clips.push_back(shot.clip);
        return clips;
    }

private:
    engine::MemoryPrefsStore& addPrefs() {
        auto& store = engine.services().add(std::make_unique<engine::MemoryPrefsStore>());
        engine.services().alias<engine::PrefsStore>(store);
        return store;
    }
};

}  // namespace gametest
