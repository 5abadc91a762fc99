#pragma once

#include <glm/vec3.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace engine {

class GlTexture;

/// The sky painted into a cube map (gradient, sun or moon disc and glow, clouds, stars), so that a frame
/// looks each pixel's colour up once instead of painting it: a software renderer spends most of the sky's
/// cost on the clouds' noise, the stars' hash and the glow. Painted again only when the sky or the sun
/// changes. Needs the GL context current.
class SkyCubeMap {
public:
    explicit SkyCubeMap(int texels = 512);
    ~SkyCubeMap();
    SkyCubeMap(const SkyCubeMap&) = delete;
    SkyCubeMap& operator=(const SkyCubeMap&) = delete;

    /// Paints the map for `sky` lit from `toSun` unless it already shows them. Binds framebuffers and
    /// sets the viewport: call it before the frame's target is bound.
    void update(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise);
    void bind(int textureUnit) const;

private:
    void paint(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise);

    int texels_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned vertexArray_ = 0;
    GlProgram program_;
    int inverse_, top_, horizon_, bottom_, toSun_, sunSize_, sunColor_, clouds_, cloudColor_, stars_, noise_;
    bool painted_ = false;
    SkyMaterial paintedSky_;
    glm::vec3 paintedSun_{0.0f};
};

}  // namespace engine
