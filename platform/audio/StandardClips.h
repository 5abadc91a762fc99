#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

class AudioSystem;
class ClipCache;
class Log;

/// The game's sounds, synthesised in code: "click", "checkpoint", "complete", "fail", "crash", and the
/// loops "engine" and "music".
class StandardClips {
public:
    struct Recipe {
        ClipShape shape;
        AudioClip (*make)();
    };
    /// Changes whenever any clip's sound changes, so that cached files of older sounds are made again.
    static constexpr std::uint32_t kRecipeVersion = 1;

    /// Every clip's recipe, in the order above.
    static const std::array<Recipe, 7>& recipes();
    /// Every clip, synthesised, in the order above.
    static std::vector<AudioClip> make();
    /// Every clip, synthesised now.
    static void addTo(AudioSystem& audio);
    /// Every clip from the cache, synthesised (and cached) only where the cache has none.
    static void addTo(AudioSystem& audio, const ClipCache& cache, Log& log);
    /// Every clip as silence of its own length and channels: for a run that plays to nobody, which keeps
    /// the same state (names, lengths, what plays) without the cost of synthesis.
    static void addSilentTo(AudioSystem& audio);
};

}  // namespace engine
