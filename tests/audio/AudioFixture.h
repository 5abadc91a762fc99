#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "tests/audio/Tone.h"
#include "tests/core/EngineFixture.h"

namespace audiotest {

/// An engine with a headless AudioSystem and three plain tones: "hum" (1 s), "ping" (0.5 s), "blip" (0.1 s).
class AudioFixture : public enginetest::EngineFixture {
protected:
    engine::HeadlessAudioBackend* backend = nullptr;
    engine::AudioSystem* audio = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<engine::HeadlessAudioBackend>();
        backend = owned.get();
        audio = &engine::AudioSystem::install(engine, std::move(owned));
        for (auto [name, seconds] : {std::pair{"hum", 1.0}, {"ping", 0.5}, {"blip", 0.1}})
            ASSERT_TRUE(audio->addClip(tone(name, seconds)));
    }

    static engine::AudioClip tone(const std::string& name, double seconds) { return audiotest::tone(name, seconds); }

    /// A source on a new root object of the loaded scene (load() a scene first).
    engine::AudioSource& source(const std::string& objectName, const std::string& clip, bool loop = true) {
        auto& s = scene().createObject(objectName).addComponent<engine::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
};

}  // namespace audiotest
