#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/StaticBatch.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class GlMeshCache;
class GlTexture;
class Log;
class MeshPass;
class MultisampleTarget;
struct LitDraw;
struct MeshLighting;
class ShadowMap;
class SkyPass;
class UiPainter;

struct GlRendererOptions {
    /// Anti-aliasing samples per pixel, where the context offers them (1 or 0: none).
    int multisamples = 4;
    int shadowMapTexels = 2048;
    /// Static scenery's shadows: a square this many metres across around the view, redrawn only when
    /// the view has moved a quarter of it or the scenery changed.
    float staticShadowSize = 160.0f;
    int nearShadowMapTexels = 512;
    /// What moves casts into a sharp map fitted around it, at most this wide; spread wider, it covers
    /// this much around the view.
    float nearShadowSize = 24.0f;
    float shadowCasterReach = 150.0f;  ///< metres towards the light that casters are caught from
    /// Static scenery is merged in square cells this many metres wide, each left out when out of view and
    /// drawn coarse when far. Smaller cells leave out more of what is off screen and find far ones
    /// sooner, at a draw each: on the showcase 32 m sends a fifth fewer triangles than 64 m for 16 more
    /// draws and costs the drawing thread less; 16 m saves little more for 20 more draws.
    float staticCellSize = 32.0f;
};

/// Draws a RenderFrame and its overlay with OpenGL 3.3 core into the current framebuffer: the shadow
/// maps, the sky, opaque meshes (static scenery merged), translucent meshes far to near, then the 2D
/// overlay. Needs the GL context current on this thread for its whole life.
class GlRenderer {
public:
    /// Throws GlError when a shader or the shadow map cannot be made.
    explicit GlRenderer(Log& log, GlRendererOptions options = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// The drawable's size in pixels (not the window's size on a HiDPI screen).
    void setViewport(glm::ivec2 pixels) { viewport_ = pixels; }

    void draw(const RenderFrame& frame, const UiDrawList& overlay);
    /// Makes ready everything a scene can draw, given all of it (`everything`: every mesh renderer, the
    /// inactive ones too, and every light): its meshes uploaded, and every program variant its materials
    /// can be drawn with compiled and drawn once in the state it will be drawn in (a software renderer
    /// makes its machine code at the first draw, not at the link). Then nothing of it is made mid-play.
    void warmUp(const RenderFrame& everything);
    /// The frame drawn last, read back before it is presented.
    Image readPixels() const;
    /// Samples per pixel frames are drawn with (1: no anti-aliasing).
    int samples() const;

    /// What the last frame's lit pass sent down: on a software renderer each triangle costs the drawing
    /// thread its vertex and set-up work whether or not it lands on a pixel.
    struct Sent {
        std::size_t draws = 0;
        std::size_t triangles = 0;
        std::size_t staticTriangles = 0;  ///< of which the merged static scenery's
    };
    const Sent& sent() const { return sent_; }
    /// Meshes uploaded so far; driving through a level that is already shown uploads none.
    std::size_t meshUploads() const;
    /// Lit-mesh programs compiled so far; a scene that is already shown compiles none.
    std::size_t programsMade() const;

private:
    /// Also renders the shadow maps when the frame's light casts shadows.
    MeshLighting prepareLighting(const RenderFrame& frame, const CameraView& camera, float aspect,
                                 const DetailDistance& detail);
    void chooseLocalLights(const RenderFrame& frame, MeshLighting& lighting);
    /// Fills litDraws_ with this frame's draws in the order they are drawn; returns how many are opaque.
    std::size_t orderDraws(const RenderFrame& frame, const MeshLighting& lighting, const DetailDistance& detail);

    /// The lit draws `everything` can make, one for each material and state (variant, blending) they
    /// differ in, each of a degenerate triangle that covers no pixel.
    void warmUpLitDraws(const RenderFrame& everything);

    GlRendererOptions options_;
    glm::ivec2 viewport_{0};
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTexture> noise_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<ShadowMap> nearShadowMap_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<MultisampleTarget> target_;
    StaticBatch batch_;
    glm::mat4 staticShadowMatrix_{0.0f};
    bool staticShadowValid_ = false;
    // This frame's lists, kept so that a frame allocates nothing.
    std::vector<LitDraw> litDraws_;
    std::vector<const MeshDraw*> seeThrough_;  // before they join litDraws_
    std::vector<std::pair<float, std::size_t>> nearestParts_;  // distance and index of the parts in view
    std::vector<const MeshDraw*> casters_;
    std::vector<glm::vec4> casterSpheres_;  ///< of the casters that cast, this frame
    Bounds nearReach_;  // where the sharp map's shadows can fall this frame
    std::vector<std::pair<float, const LocalLightView*>> lightOrder_;
    std::shared_ptr<const MeshData> warmUpTriangle_;
    std::uint64_t frames_ = 0;
    Sent sent_;
};

}  // namespace engine
