#include "app/commands/AudioCommands.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/TextFormat.h"
#include "platform/core/SceneObject.h"

namespace app {

namespace {

constexpr const char* kUsage = "audio";

}  // namespace

// `audio` prints, and scripts compare, exactly these lines:
//
//   audio: <object path> clip=<name> playing=<1|0> loop=<1|0> volume=<0.00..1.00>
//       one per source that has started its clip, whether it still plays or not, in scene order (the
//       loaded scene, then the persistent one); volume is the effective one, after the master volume
//       unless the source is exempt; clip and loop are those its last `play` started
//   audio: oneshot <clip> on <object path>
//       one per clip played once since the previous `audio`, oldest first
//   audio: silent
//       alone, when there is neither
void addAudioCommands(Console& console, engine::Engine& engine) {
    console.add("audio", kUsage, [&engine](const engine::TextArgs& args, const ConsoleOutput& out) {
        if (!args.empty()) throw CommandError(std::string("usage: ") + kUsage);
        auto* audio = engine.find<engine::AudioSystem>();
        if (!audio) throw CommandError("audio is not set up in this game");

        auto sources = audio->sourceStates();
        auto oneShots = audio->takeOneShots();
        for (const auto& state : sources)
            out("audio: " + state.source->object().path() + " clip=" + state.clip +
                " playing=" + (state.playing ? "1" : "0") + " loop=" + (state.loop ? "1" : "0") +
                " volume=" + engine::fixedDecimals(state.volume));
        for (const auto& shot : oneShots) out("audio: oneshot " + shot.clip + " on " + shot.path);
        if (sources.empty() && oneShots.empty()) out("audio: silent");
        return CommandResult{};
    });
}

}  // namespace app
