#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace engine {

class GlProgram;
class Log;

/// An offscreen multisampled colour and depth buffer that a frame is drawn into and then resolved onto
/// the window: anti-aliasing that works whatever visual the window got. Where the context offers no
/// multisampling it stays off (one log line) and frames draw straight onto the window.
class MultisampleTarget {
public:
    /// Asks for `samples` per pixel, clamped to what the context offers.
    MultisampleTarget(Log& log, int samples);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    /// Samples per pixel frames are drawn with (1: no anti-aliasing).
    int samples() const { return samples_; }
    /// Binds the buffer to draw into (the window's own when multisampling is off), sized to `pixels`.
    void begin(glm::ivec2 pixels);
    /// Resolves what was drawn onto the window's back buffer (each pixel the mean of its samples).
    void resolve();

private:
    void release();

    Log& log_;
    int samples_ = 1;
    glm::ivec2 size_{0};
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
#ifndef __EMSCRIPTEN__
    // The desktop's resolve (the browser's is a blit).
    std::unique_ptr<GlProgram> resolver_;
    int frameLocation_ = -1;
    unsigned vertexArray_ = 0;
#endif
};

}  // namespace engine
