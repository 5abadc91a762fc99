/*
 * Draws a frame into a multisampled framebuffer and averages its samples onto the window. The
 * constructor settles the sample count, begin() builds or rebuilds the buffers when the size
 * changes and binds them, and resolve() copies the result out, so each frame runs begin(), the
 * drawing, then resolve(). A sample count of 1 is the shared off switch: begin() then binds the
 * window itself and resolve() does nothing.
 */
#include "platform/render/MultisampleTarget.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/render/Gl.h"

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"

namespace engine {

namespace {

#if !STUNTPARK_GL_ES
// One triangle made from the vertex number alone: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3),
// which covers the whole window without a vertex buffer.
const char* kResolveVertex = R"(
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The mean of a pixel's samples, as a box-filter resolve makes it.
const char* kResolveFragment = R"(
uniform sampler2DMS uFrame;
out vec4 fragColor;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < SAMPLES; ++i) sum += texelFetch(uFrame, pixel, i);
    fragColor = sum / float(SAMPLES);
}
)";
#endif

}  // namespace

MultisampleTarget::MultisampleTarget(Log& log, int samples) : log_(log) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The inner max keeps the clamp's upper bound at 1 or more even if the query left `most` at 0.
    // Asking for 8 where 4 is the limit gives 4; asking for 0 gives 1.
    samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    if (samples > 1 && samples_ < samples)
        log_.warn("asked for " + std::to_string(samples) + "x anti-aliasing, the context offers " +
                  (samples_ > 1 ? std::to_string(samples_) + "x" : std::string("none")));
#if !STUNTPARK_GL_ES
    if (samples_ > 1) {
        std::string fragment = "#define SAMPLES " + std::to_string(samples_) + "\n" + kResolveFragment;
        resolver_ = std::make_unique<GlProgram>("resolve", kResolveVertex, fragment.c_str());
        frameLocation_ = resolver_->location("uFrame");
        // Holds no attributes, but a core profile context refuses to draw without a vertex array
        // bound.
        glGenVertexArrays(1, &vertexArray_);
    }
#endif
}

MultisampleTarget::~MultisampleTarget() {
    release();
#if !STUNTPARK_GL_ES
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
#endif
}

// Zeroing the names lets this run again, from begin() or the destructor, without deleting anything
// twice.
void MultisampleTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
#if STUNTPARK_GL_ES
    if (color_) glDeleteRenderbuffers(1, &color_);
#else
    if (color_) glDeleteTextures(1, &color_);
#endif
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void MultisampleTarget::begin(glm::ivec2 pixels) {
    if (samples_ > 1 && pixels != size_) {
        release();
        size_ = pixels;
#if STUNTPARK_GL_ES
        // ES and WebGL have no multisampled textures: a multisampled renderbuffer, resolved by a blit,
        // which asks for the window's own format (an opaque canvas: no alpha).
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGB8, pixels.x, pixels.y);
#else
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color_);
        // GL_TRUE asks for fixed sample locations, which a framebuffer mixing a multisampled
        // texture with a renderbuffer needs to be complete.
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, pixels.x, pixels.y, GL_TRUE);
#endif
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Must have the same sample count as the colour buffer, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
#if STUNTPARK_GL_ES
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
#else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, color_, 0);
#endif
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log_.warn("the context cannot draw " + std::to_string(samples_) +
                      "x anti-aliased frames; drawing without");
            release();
            // Turns multisampling off for good, so later frames neither retry nor warn again; the
            // bind below then picks the window.
            samples_ = 1;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? framebuffer_ : 0);
    glViewport(0, 0, pixels.x, pixels.y);
}

void MultisampleTarget::resolve() {
    if (samples_ <= 1) return;
#if STUNTPARK_GL_ES
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
#else
    // Drawn by a program of our own rather than glBlitFramebuffer: a software driver builds and
    // compiles a resolve program for the blit on every start (about 30 ms of the first frame), while
    // ours is one the driver's shader cache keeps.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The triangle must overwrite each pixel whatever state the scene left. These stay off
    // afterwards, and the viewport is not set here: it must still span the window.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    resolver_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color_);
    // A sampler uniform holds a texture unit's number: 0 matches GL_TEXTURE0 above.
    GlProgram::set(frameLocation_, 0);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
#endif
}

}  // namespace engine
