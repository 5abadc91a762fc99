#pragma once

#include <glm/vec3.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace engine {

class GlTexture;

/// The sky painted into one texture by direction (gradient, sun or moon disc and glow, clouds, stars),
/// so that a frame looks each pixel's colour up once instead of painting it: a software renderer spends
/// most of the sky's cost on the clouds' noise, the stars' hash and the glow. Laid out by azimuth across
/// and elevation up, so the sky's mesh carries each pixel's place in it and a frame reads it with one
/// plain bilinear lookup (a cube map costs a software sampler a face choice and a divide a pixel).
/// Painted again only when the sky or the sun changes. Needs the GL context current.
class SkyMap {
public:
    /// `texels` around the horizon, half as many from the nadir to the zenith.
    explicit SkyMap(int texels = 2048);
    ~SkyMap();
    SkyMap(const SkyMap&) = delete;
    SkyMap& operator=(const SkyMap&) = delete;

    /// Paints the map for `sky` lit from `toSun` unless it already shows them. Binds framebuffers and
    /// sets the viewport: call it before the frame's target is bound.
    void update(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise);
    void bind(int textureUnit) const;

private:
    void paint(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise);

    int width_, height_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned vertexArray_ = 0;
    GlProgram program_;
    int top_, horizon_, bottom_, toSun_, sunSize_, sunColor_, clouds_, cloudColor_, stars_, noise_;
    bool painted_ = false;
    SkyMaterial paintedSky_;
    glm::vec3 paintedSun_{0.0f};
};

}  // namespace engine
