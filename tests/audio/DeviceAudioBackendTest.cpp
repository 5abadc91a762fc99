#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/DeviceAudioBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "tests/audio/AudioDriverHint.h"
#include "tests/audio/Tone.h"

namespace {

using audiotest::AudioDriverHint;
using audiotest::tone;
using engine::DeviceAudioBackend;

long audioLines(const engine::Log& log) {
    std::vector<std::string> lines = log.tail();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("audio:") != std::string::npos; });
}

struct Opening {
    const char* what;
    const char* driver;
    const char* backend;  ///< what it settles on
    const char* line;     ///< its one log line
};

const Opening kOpenings[] = {
    {"a device", "dummy", "sdl2_mixer", "audio: sound device open at"},
    {"no device", "no-such-driver", "headless", "audio: no sound device ("},
    // The driver starts and the device then fails to open, on the worker (the sanitizers check that
    // nothing SDL kept for that thread is left behind).
    {"a device that will not open", "disk", "headless", "audio: no sound device ("},
};

/// Where SDL's "disk" driver would write: nowhere it can.
class UnwritableDiskAudio {
public:
    UnwritableDiskAudio() { setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/sound.raw", 1); }
    ~UnwritableDiskAudio() { unsetenv("SDL_DISKAUDIOFILE"); }
    UnwritableDiskAudio(const UnwritableDiskAudio&) = delete;
    UnwritableDiskAudio& operator=(const UnwritableDiskAudio&) = delete;
};

TEST(DeviceAudioBackend, ClipsLoadedWhileItOpensPlayOnWhatItOpenedAfterOneLine) {
    UnwritableDiskAudio disk;
    for (const Opening& o : kOpenings) {
        AudioDriverHint hint{o.driver};
        engine::Log log{engine::Log::Echo::None};
        DeviceAudioBackend device(log);
        device.startOpening();
        device.loadClip(tone("tone", 0.2));
        device.loadClip(tone("tick", 0.05));
        device.loadClip(tone("tick", 0.1));  // replaces the first
        EXPECT_EQ(audioLines(log), 0) << o.what << ": nothing said before it is needed";
        // The first sound waits for the device.
        int voice = device.play("tick", {.loop = true});
        EXPECT_GE(voice, 0) << o.what;
        EXPECT_TRUE(device.isPlaying(voice)) << o.what;
        EXPECT_GE(device.play("tone", {}), 0) << o.what;
        EXPECT_EQ(device.name(), o.backend) << o.what;
        EXPECT_EQ(audioLines(log), 1) << o.what;
        EXPECT_TRUE(log.contains(o.line)) << o.what;
        device.settle();
        EXPECT_EQ(audioLines(log), 1) << o.what << ": settled once";
        device.loadClip(tone("late", 0.1));
        EXPECT_GE(device.play("late", {}), 0) << o.what << ": a clip loaded afterwards goes straight in";
    }
}

TEST(DeviceAudioBackend, OpensOnTheSpotWhenNothingStartedIt) {
    AudioDriverHint hint{"dummy"};
    engine::Log log{engine::Log::Echo::None};
    DeviceAudioBackend device(log);
    EXPECT_EQ(device.name(), "sdl2_mixer (opening)");
    EXPECT_FALSE(device.isPlaying(0));
    EXPECT_EQ(device.settle().name(), "sdl2_mixer");
}

// The game's way: SDL's subsystems started on this thread, the device opened on a worker while this
// one makes the window, its context and the renderer (run under the sanitizers in CI).
TEST(DeviceAudioBackend, OpensBesideTheWindowsStart) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display; run under xvfb-run";
    UnwritableDiskAudio disk;
    for (const Opening& o : kOpenings) {
        AudioDriverHint hint{o.driver};
        engine::Log log{engine::Log::Echo::None};
        DeviceAudioBackend device(log);
        device.loadClip(tone("tone", 0.2));
        engine::SdlBackendOptions options;
        options.window.width = 160;
        options.window.height = 120;
        options.window.vsync = false;
        options.session.started = [&] { device.startOpening(); };
        options.session.stopping = [&] { device.settle(); };
        {
            engine::SdlBackend window(log, options);
            EXPECT_EQ(device.settle().name(), o.backend) << o.what;
            EXPECT_GE(device.play("tone", {}), 0) << o.what;
        }
        EXPECT_EQ(audioLines(log), 1) << o.what;
    }
}

TEST(DeviceAudioBackend, AWindowThatFailsAfterSdlStartedEndsTheWorkerFirst) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display; run under xvfb-run";
    AudioDriverHint hint{"dummy"};
    engine::Log log{engine::Log::Echo::None};
    DeviceAudioBackend device(log);
    engine::SdlBackendOptions options;
    options.window.width = 160;
    options.window.height = 120;
    options.renderer.shadowMapTexels = 1 << 20;  // beyond any context's textures: the renderer throws
    options.session.started = [&] { device.startOpening(); };
    options.session.stopping = [&] { device.settle(); };
    EXPECT_ANY_THROW(engine::SdlBackend window(log, options));
    EXPECT_EQ(audioLines(log), 1) << "settled before SDL stopped";
}

}  // namespace
