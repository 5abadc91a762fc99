/*
 * Exercises audio sources through a headless backend whose voices can be inspected, so clip,
 * volume, pitch and position are checked without sound hardware. A test puts sources in a scene,
 * starts them, runs frames at 1/60 s to let time pass, and then compares the source's own view
 * with the backend's voices. The cases cover volume and pitch limits, one-shots, the master
 * volume, and sources that are disabled, destroyed or unloaded. The last fixture has no audio
 * system, to show that sources tolerate its absence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/audio/AudioFixture.h"

using audiotest::AudioFixture;
using engine::AudioSource;

namespace {

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, PlayStartsTheClipOnTheBackendAndStopSilencesIt) {
    load([](engine::Scene&) {});
    AudioSource& hum = source("Car", "hum");
    hum.setVolume(0.8f);
    hum.play();
    ASSERT_TRUE(hum.isPlaying());
    auto voice = backend->voiceOf("hum");
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->loop);
    // The volume was set before the voice existed, so play() has to hand the current value over
    // when it starts one.
    EXPECT_FLOAT_EQ(voice->volume, 0.8f);

    frames(90);  // 1.5 s of a 1 s clip: a loop goes round
    EXPECT_TRUE(hum.isPlaying());
    hum.stop();
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClipOnOneVoice) {
    load([](engine::Scene&) {});
    AudioSource& hum = source("Car", "hum");
    hum.play();
    frames(30);
    // The second play() rewinds the voice already in use. Were a new voice started instead, two
    // copies of the clip would sound together.
    hum.play();
    ASSERT_EQ(backend->voices().size(), 1u);
    EXPECT_DOUBLE_EQ(backend->voices()[0].position, 0.0);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthOverItsPitch) {
    struct Case {
        float pitch;
        int frames;  // at 1/60 s; "blip" lasts 0.1 s
        bool stillPlaying;
    };
    // At pitch 1 the blip lasts 6 frames, at 2 it lasts 3 and at 0.5 it lasts 12. The counts stay
    // off those exact limits, where rounding would decide the result.
    const Case cases[] = {
        {1.0f, 5, true}, {1.0f, 7, false}, {2.0f, 4, false}, {0.5f, 10, true}, {0.5f, 13, false}};
    load([](engine::Scene&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", " + std::to_string(c.frames) + " frames");
        AudioSource& blip = source("Blip", "blip", false);
        blip.setPitch(c.pitch);
        blip.play();
        frames(c.frames);
        EXPECT_EQ(blip.isPlaying(), c.stillPlaying);
        blip.object().destroy();
        // The destroyed object goes away during the next frame, so the following case starts
        // without this source.
        frames(1);
    }
}

TEST_F(AudioSourceTest, FieldsSetDirectlyReachTheVoiceByTheEndOfTheFrame) {
    load([](engine::Scene&) {});
    AudioSource& hum = source("Car", "hum");
    hum.play();
    // Plain field writes tell nobody, so the system has to copy them to the voice during the
    // frame. The setters do not need that wait.
    hum.volume = 0.3f;
    hum.pitch = 1.7f;
    frames(1);
    auto voice = backend->voiceOf("hum");
    ASSERT_TRUE(voice);
    EXPECT_FLOAT_EQ(voice->volume, 0.3f);
    EXPECT_FLOAT_EQ(voice->pitch, 1.7f);

    hum.pitch = 50.0f;  // out of range: voices play it at the limit
    hum.volume = 4.0f;
    frames(1);
    EXPECT_FLOAT_EQ(backend->voiceOf("hum")->pitch, engine::AudioSystem::kMaxPitch);
    EXPECT_FLOAT_EQ(backend->voiceOf("hum")->volume, 1.0f);
}

TEST_F(AudioSourceTest, SettersClampAndApplyAtOnce) {
    load([](engine::Scene&) {});
    AudioSource& hum = source("Car", "hum");
    hum.play();
    // No frame runs in this test: the setters must clamp the field and update the voice before
    // they return.
    hum.setVolume(-1.0f);
    hum.setPitch(0.0f);
    EXPECT_EQ(hum.volume, 0.0f);
    EXPECT_EQ(hum.pitch, engine::AudioSystem::kMinPitch);
    EXPECT_EQ(backend->voiceOf("hum")->volume, 0.0f);
    EXPECT_EQ(backend->voiceOf("hum")->pitch, engine::AudioSystem::kMinPitch);
    // Comparisons with NaN are false, so an ordinary clamp could let it through. The setter falls
    // back to normal pitch instead.
    hum.setPitch(std::nanf(""));
    EXPECT_EQ(hum.pitch, 1.0f);
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheLoopOnItsOwnVoiceAndIsRecorded) {
    load([](engine::Scene&) {});
    AudioSource& general = source("General", "hum");
    general.setVolume(0.8f);
    general.play();
    general.playOneShot("blip", 0.5f);

    ASSERT_EQ(backend->voices().size(), 2u);
    // The one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(backend->voiceOf("blip")->volume, 0.4f);
    EXPECT_FALSE(backend->voiceOf("blip")->loop);
    EXPECT_TRUE(general.isPlaying());
    auto shots = audio->takeOneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "blip");
    EXPECT_EQ(shots[0].path, "General");
    // Taking the records empties the list, so each one-shot is reported once.
    EXPECT_TRUE(audio->takeOneShots().empty());

    // Ten frames are about 0.17 s, longer than the 0.1 s blip. Its end must not disturb the loop
    // on the other voice.
    frames(10);
    EXPECT_FALSE(backend->voiceOf("blip"));
    EXPECT_TRUE(general.isPlaying());
    EXPECT_TRUE(backend->voiceOf("hum"));
}

TEST_F(AudioSourceTest, StopAlsoSilencesOneShotsAndAOneShotNeedsNoClip) {
    load([](engine::Scene&) {});
    AudioSource& general = source("General", "");
    general.play();  // nothing to play
    EXPECT_FALSE(general.isPlaying());
    general.playOneShot("ping");
    general.playOneShot("blip");
    EXPECT_EQ(backend->voices().size(), 2u);
    EXPECT_FALSE(general.isPlaying());  // one-shots are not the source's clip
    // isPlaying() is false here although two voices sound, so stop() cannot use it as a reason to
    // return early.
    general.stop();
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, AnExemptSourceKeepsItsVolumeWhenTheMasterVolumeDrops) {
    load([](engine::Scene&) {});
    AudioSource& music = source("Music", "hum");
    AudioSource& general = source("General", "ping");
    music.setVolume(0.6f);
    general.setVolume(0.6f);
    general.ignoreMasterVolume = true;
    music.play();
    general.play();

    audio->setMasterVolume(0.0f);
    general.playOneShot("blip");
    // A master volume of 0 silences a source but does not stop it, so the music is heard again
    // once the volume rises.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(general.isPlaying());
    EXPECT_FLOAT_EQ(backend->voiceOf("hum")->volume, 0.0f);
    EXPECT_FLOAT_EQ(backend->voiceOf("ping")->volume, 0.6f);
    // The one-shot inherits the exemption of the source it was played on and keeps 0.6.
    EXPECT_FLOAT_EQ(backend->voiceOf("blip")->volume, 0.6f);

    audio->setMasterVolume(0.5f);
    // The source's volume times the master volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(backend->voiceOf("hum")->volume, 0.3f);
    EXPECT_FLOAT_EQ(backend->voiceOf("ping")->volume, 0.6f);
    EXPECT_FLOAT_EQ(audio->effectiveVolume(music), 0.3f);
}

TEST_F(AudioSourceTest, MasterVolumeIsClampedAndReadableAsAStatic) {
    struct Case {
        float set;
        float expected;
        const char* shown;
    };
    // The text form is rounded to two decimals, so 0.999 reads as "1.00" while the stored value
    // stays 0.999.
    const Case cases[] = {
        {0.25f, 0.25f, "0.25"}, {-0.5f, 0.0f, "0.00"}, {1.7f, 1.0f, "1.00"}, {0.999f, 0.999f, "1.00"}};
    for (const Case& c : cases) {
        audio->setMasterVolume(c.set);
        EXPECT_FLOAT_EQ(audio->masterVolume(), c.expected) << c.set;
        EXPECT_EQ(engine.statics().read("mastervolume"), c.shown) << c.set;
    }
    audio->setMasterVolume(0.4f);
    // NaN is refused with a log line and the previous master volume is kept, unlike setPitch(),
    // which replaces NaN with 1.
    audio->setMasterVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.4f);
    EXPECT_TRUE(log.contains("master volume must be a number"));
}

TEST_F(AudioSourceTest, ASourceLeavingPlayStopsItsClipAndItsOneShotsAndNoOneElses) {
    struct Case {
        const char* how;
        std::function<void()> takeOut;
        bool othersPlayOn;  // false: the whole scene went
    };
    for (const Case& c : std::initializer_list<Case>{
             {"deactivating its object", [this] { scene().findRoot("Car")->setActive(false); }, true},
             {"disabling it",
              [this] { scene().findRoot("Car")->getComponent<AudioSource>()->setEnabled(false); },
              true},
             {"destroying its object",
              [this] {
                  // Destruction takes effect in the next frame, so one is run before the checks.
                  // The 0.5 s ping is still sounding then.
                  scene().findRoot("Car")->destroy();
                  frames(1);
              },
              true},
             {"unloading the scene", [this] { ASSERT_TRUE(engine.loadSceneNow(1)); }, false}}) {
        SCOPED_TRACE(c.how);
        // Every case loads a fresh scene, since the one before it has changed or removed the
        // objects.
        load([](engine::Scene& s) {
            auto& engineSound = s.createObject("Car").addComponent<AudioSource>();
            engineSound.clip = "hum";
            engineSound.loop = true;
            engineSound.playOnAwake = true;
            s.createObject("Horn").addComponent<AudioSource>().clip = "ping";
        });
        // A handle, not a pointer, because two of the cases destroy the source; it then tests
        // false instead of dangling.
        engine::Handle<AudioSource> car = scene().findRoot("Car")->getComponent<AudioSource>();
        scene().findRoot("Horn")->getComponent<AudioSource>()->play();
        car->playOneShot("blip");
        ASSERT_TRUE(car->isPlaying());
        // The looping hum, the horn's ping and the blip, each on its own voice.
        ASSERT_EQ(backend->voices().size(), 3u);

        c.takeOut();
        // Deactivated and disabled sources still exist and can be asked. Destroyed and unloaded
        // ones are checked further down through the system's list.
        if (car) {
            EXPECT_FALSE(car->isPlaying());
        }
        std::vector<std::string> sounding;
        for (const auto& voice : backend->voices()) sounding.push_back(voice.clip);
        EXPECT_EQ(sounding, c.othersPlayOn ? std::vector<std::string>{"ping"} : std::vector<std::string>{});
        if (!car) {
            std::vector<std::string> listed;
            // Reads through the source pointer of each state, so the system must have dropped the
            // destroyed source from its list.
            for (const auto& state : audio->sourceStates()) listed.push_back(state.source->object().name());
            EXPECT_EQ(listed, c.othersPlayOn ? std::vector<std::string>{"Horn"} : std::vector<std::string>{});
        }
    }
}

TEST_F(AudioSourceTest, ReactivatingTheObjectReplaysOnlyPlayOnAwake) {
    load([](engine::Scene& s) {
        auto& sounds = s.createObject("Vehicle").createChild("All Audio Sources");
        auto& engineSound = sounds.addComponent<AudioSource>();
        engineSound.clip = "hum";
        engineSound.loop = true;
        engineSound.playOnAwake = true;
        sounds.addComponent<AudioSource>().clip = "ping";
    });
    auto& sounds = *scene().findPath("Vehicle/All Audio Sources");
    auto* engineSound = sounds.getComponent<AudioSource>();
    // getComponent() gives the first of the two sources on this object, so the second is fetched
    // by its index. The cast is unchecked and relies on the order in which the scene above adds
    // them.
    auto* skid = &static_cast<AudioSource&>(sounds.component(1));
    skid->play();
    // The parent is switched off, not the object holding the sources, so the change has to reach
    // them through the hierarchy. Both stop, but only the one marked playOnAwake starts again.
    scene().findRoot("Vehicle")->setActive(false);
    scene().findRoot("Vehicle")->setActive(true);
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_FALSE(skid->isPlaying());
}

TEST_F(AudioSourceTest, AVoiceTakenOverByAnotherSourceIsNotTheFirstOnesAnyMore) {
    load([](engine::Scene&) {});
    AudioSource& first = source("First", "blip", false);
    AudioSource& second = source("Second", "hum");
    first.play();
    frames(10);  // the blip ends and its voice is free again
    ASSERT_FALSE(first.isPlaying());
    second.play();
    // One voice in all: the ended blip no longer counts, and only the hum is sounding.
    ASSERT_EQ(backend->voices().size(), 1u);
    EXPECT_FALSE(first.isPlaying());
    // First has to notice that the voice it once used now belongs to another source; going by the
    // voice alone, this stop() would cut off the hum.
    first.stop();
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioSourceTest, UnknownClipsAndInactiveSourcesPlayNothingAndSaySo) {
    load([](engine::Scene&) {});
    AudioSource& lost = source("Lost", "no-such-clip");
    lost.play();
    lost.playOneShot("no-such-one-shot");
    EXPECT_FALSE(lost.isPlaying());
    EXPECT_TRUE(log.contains("no clip 'no-such-clip' for 'Lost'"));
    EXPECT_TRUE(log.contains("no clip 'no-such-one-shot' for 'Lost'"));
    // A one-shot whose clip is unknown leaves no record, so the list holds only sounds that were
    // started.
    EXPECT_TRUE(audio->takeOneShots().empty());

    // The clip is valid this time, so the inactive object is the only reason for the refusal.
    AudioSource& hidden = source("Hidden", "hum");
    hidden.object().setActive(false);
    hidden.play();
    EXPECT_FALSE(hidden.isPlaying());
    EXPECT_TRUE(log.contains("play ignored: the source on 'Hidden' is inactive"));
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, InspectShowsWhatThePanelNeeds) {
    load([](engine::Scene&) {});
    AudioSource& hum = source("Car", "hum");
    hum.setVolume(0.8f);
    hum.play();
    engine::InspectFields fields;
    hum.inspect(fields);
    // Values are given as text: flags as 0 or 1, and volume and pitch with two decimals.
    EXPECT_EQ(fields,
              (engine::InspectFields{
                  {"playing", "1"}, {"clip", "hum"}, {"loop", "1"}, {"volume", "0.80"}, {"pitch", "1.00"}}));
}

TEST_F(AudioSourceTest, AMalformedClipIsRefusedAndTheOneOfThatNameStays) {
    // Lasts 0.2 s while the fixture's hum lasts 1 s, so the length found later shows which of the
    // two is installed.
    const engine::AudioClip good = tone("hum", 0.2);
    struct Case {
        const char* what;
        engine::AudioClip clip;
    };
    std::vector<Case> cases;
    // Copies the good clip and lets the caller spoil one property, so a refusal can only come from
    // that property.
    auto bad = [&](const char* what, auto change) {
        engine::AudioClip clip = good;
        change(clip);
        cases.push_back({what, std::move(clip)});
    };
    bad("three channels", [](engine::AudioClip& c) { c.channels = 3; });
    bad("no samples", [](engine::AudioClip& c) { c.samples.clear(); });
    bad("a cut frame", [](engine::AudioClip& c) {
        c.channels = 2;
        // Setting the lowest bit makes the sample count odd, which leaves half a frame at the end
        // of a two-channel clip.
        c.samples.resize(c.samples.size() | 1);
    });
    bad("a zero rate", [](engine::AudioClip& c) { c.sampleRate = 0; });
    for (auto& c : cases) {
        EXPECT_FALSE(audio->addClip(c.clip)) << c.what;
        EXPECT_DOUBLE_EQ(audio->findClip("hum")->seconds(), 1.0) << c.what;
    }
    EXPECT_TRUE(log.contains("clip 'hum' not added"));
    EXPECT_FALSE(audio->addClip(engine::AudioClip{}));
}

// Built on the plain engine fixture, so no audio system is installed.
class AudioSourceWithoutSystemTest : public enginetest::EngineFixture {};

TEST_F(AudioSourceWithoutSystemTest, EveryCallIsHarmless) {
    load([](engine::Scene& s) {
        auto& music = s.createObject("Music").addComponent<AudioSource>();
        music.clip = "hum";
        // Makes loading the scene try to play as well, before the explicit calls below.
        music.playOnAwake = true;
    });
    auto* music = scene().findRoot("Music")->getComponent<AudioSource>();
    music->play();
    music->playOneShot("blip");
    music->setPitch(2.0f);
    EXPECT_FALSE(music->isPlaying());
    music->stop();
    // Updates the source over two frames, so the per-frame path is covered without a system too.
    frames(2);
}

}  // namespace
