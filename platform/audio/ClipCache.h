#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipShape.h"

namespace engine {

class Log;

/// Synthesised clips kept as files in a folder (the data folder's "clips"), so that every start after
/// the first reads them instead of making them again. A file is used only when its header names this
/// recipe version, this clip's rate and channels and its length, and the file holds exactly that; any
/// other file is made again and rewritten.
class ClipCache {
public:
    /// `recipeVersion`: changes whenever a clip's sound changes, so files of older recipes are not used.
    /// An empty `folder` keeps nothing: every clip is made anew.
    ClipCache(std::filesystem::path folder, std::uint32_t recipeVersion);

    /// The cached clip, or `make()`'s, stored for next time; a store that fails is logged and changes
    /// nothing else.
    AudioClip get(const ClipShape& shape, AudioClip (*make)(), Log& log) const;
    std::filesystem::path fileOf(const ClipShape& shape) const;

private:
    /// Reads the shape's file over `clip`, which holds the shape's silence; false (and `clip` spoilt) when
    /// the file does not hold exactly that clip.
    bool readInto(const ClipShape& shape, AudioClip& clip) const;
    bool write(const AudioClip& clip) const;

    std::filesystem::path folder_;
    std::uint32_t recipeVersion_;
};

}  // namespace engine
