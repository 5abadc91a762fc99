#pragma once

namespace engine {

/// What a clip is before it is synthesised: its name, length and channels, and whether it loops.
struct ClipShape {
    const char* name;
    double seconds;
    int channels;  ///< 1 mono, 2 stereo
    bool loop;
};

}  // namespace engine
