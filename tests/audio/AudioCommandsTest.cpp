/*
 * Checks the text of the `audio` command, which reports the sources that have played and the
 * one-shots started since it was last run. Scenes are built with the shared audio fixture, sounds
 * are started by hand or on awake, and the console's output is compared line by line. No frames
 * are run after the sounds start, so playback does not advance between calls. A last test uses an
 * engine with no audio system.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Console.h"
#include "app/commands/AudioCommands.h"
#include "tests/audio/AudioFixture.h"

using engine::AudioSource;

namespace {

class AudioCommandsTest : public audiotest::AudioFixture {
protected:
    std::vector<std::string> printed;
    app::Console console{[this](const std::string& line) { printed.push_back(line); }};

    void SetUp() override {
        AudioFixture::SetUp();
        app::addAudioCommands(console, engine);
    }
    // Empties the output first, so the result holds only the lines of this one command.
    std::vector<std::string> run(const std::string& line) {
        printed.clear();
        console.execute(line);
        return printed;
    }
};

TEST_F(AudioCommandsTest, ListsSourcesInSceneOrderThenTheOneShotsSinceTheLastCall) {
    load([](engine::Scene& s) {
        auto& menu = s.createObject("Menu");
        auto& music = menu.createChild("Music").addComponent<AudioSource>();
        music.clip = "hum";
        music.loop = true;
        music.volume = 0.5f;
        music.playOnAwake = true;
        // Has no clip of its own and only plays one-shots, so it appears in the one-shot lines but
        // gets no source line.
        menu.createChild("General").addComponent<AudioSource>().ignoreMasterVolume = true;
        s.createObject("Idle").addComponent<AudioSource>().clip = "ping";  // never played: not listed
        auto& horn = s.createObject("Horn").addComponent<AudioSource>();
        horn.clip = "ping";
    });
    auto* horn = scene().findRoot("Horn")->getComponent<AudioSource>();
    horn->play();
    // A source that has played stays listed after it stops, with playing=0.
    horn->stop();
    auto* general = scene().findPath("Menu/General")->getComponent<AudioSource>();
    general->playOneShot("blip");
    general->playOneShot("ping");
    // Printed volumes include the master volume: Music gives 0.5 * 0.5 = 0.25 and Horn 1.0 * 0.5 =
    // 0.50.
    audio->setMasterVolume(0.5f);

    EXPECT_EQ(run("audio"), (std::vector<std::string>{
                                "audio: Menu/Music clip=hum playing=1 loop=1 volume=0.25",
                                "audio: Horn clip=ping playing=0 loop=0 volume=0.50",
                                "audio: oneshot blip on Menu/General",
                                "audio: oneshot ping on Menu/General",
                            }));
    // The first call took the one-shots with it, so only the source lines are left. The sources
    // themselves are reported on every call.
    EXPECT_EQ(run("audio"), (std::vector<std::string>{
                                "audio: Menu/Music clip=hum playing=1 loop=1 volume=0.25",
                                "audio: Horn clip=ping playing=0 loop=0 volume=0.50",
                            }));
    EXPECT_FALSE(console.anyFailed());
}

TEST_F(AudioCommandsTest, SourcesKeptAcrossLoadsComeAfterTheLoadedScene) {
    load([](engine::Scene& s) {
        auto& keeper = s.createObject("Keeper").addComponent<AudioSource>();
        keeper.clip = "hum";
        keeper.loop = true;
        keeper.playOnAwake = true;
        auto& local = s.createObject("Local").addComponent<AudioSource>();
        local.clip = "ping";
        local.loop = true;
        local.playOnAwake = true;
    });
    // Keeper was created before Local, so scene order alone would list it first; being kept across
    // loads moves it behind the loaded scene's sources.
    engine.scenes().keepAcrossLoads(*scene().findRoot("Keeper"));
    EXPECT_EQ(run("audio"), (std::vector<std::string>{
                                "audio: Local clip=ping playing=1 loop=1 volume=1.00",
                                "audio: Keeper clip=hum playing=1 loop=1 volume=1.00",
                            }));
}

TEST_F(AudioCommandsTest, SaysSilentWhenNothingPlayedAndRefusesArguments) {
    load([](engine::Scene&) {});
    EXPECT_EQ(run("audio"), (std::vector<std::string>{"audio: silent"}));
    // An extra argument is refused with the usage text, and the status is not printed.
    EXPECT_EQ(run("audio now"), (std::vector<std::string>{"error: usage: audio"}));
    EXPECT_TRUE(console.anyFailed());
}

TEST(AudioCommands, WithoutAnAudioSystemItIsAnError) {
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    std::vector<std::string> printed;
    app::Console console([&](const std::string& line) { printed.push_back(line); });
    // Adding the command succeeds without an audio system; the error comes only when the command
    // runs.
    app::addAudioCommands(console, engine);
    console.execute("audio");
    EXPECT_EQ(printed, (std::vector<std::string>{"error: audio is not set up in this game"}));
}

}  // namespace
