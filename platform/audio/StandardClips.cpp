/*
 * Pairs each standard clip's shape with the function that synthesises it, and gives the whole set
 * to an audio system: freshly made, through a cache, or as silence. Every path walks recipes(), so
 * a clip listed there reaches all of them.
 */
#include "platform/audio/StandardClips.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/clips/CheckpointClip.h"
#include "platform/audio/clips/ClickClip.h"
#include "platform/audio/clips/CompleteClip.h"
#include "platform/audio/clips/CrashClip.h"
#include "platform/audio/clips/EngineClip.h"
#include "platform/audio/clips/FailClip.h"
#include "platform/audio/clips/MusicClip.h"

namespace engine {

// The count is part of the type, so adding a clip means raising it here and in the header.
const std::array<StandardClips::Recipe, 7>& StandardClips::recipes() {
    static const std::array<Recipe, 7> all{{
        {kClickClip, &clickClip},
        {kCheckpointClip, &checkpointClip},
        {kCompleteClip, &completeClip},
        {kFailClip, &failClip},
        {kCrashClip, &crashClip},
        {kEngineClip, &engineClip},
        {kMusicClip, &musicClip},
    }};
    return all;
}

std::vector<AudioClip> StandardClips::make() {
    std::vector<AudioClip> clips;
    for (const Recipe& recipe : recipes()) clips.push_back(recipe.make());
    return clips;
}

void StandardClips::addTo(AudioSystem& audio) {
    for (AudioClip& clip : make()) audio.addClip(std::move(clip));
}

void StandardClips::addTo(AudioSystem& audio, const ClipCache& cache, Log& log) {
    // The function is passed uncalled, which leaves running it to the cache.
    for (const Recipe& recipe : recipes()) audio.addClip(cache.get(recipe.shape, recipe.make, log));
}

void StandardClips::addSilentTo(AudioSystem& audio) {
    // Needs only the shape, so no recipe's function runs.
    for (const Recipe& recipe : recipes()) audio.addClip(ClipSynth::silence(recipe.shape));
}

}  // namespace engine
