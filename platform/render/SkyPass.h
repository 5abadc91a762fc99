#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"
#include "platform/render/SkyMap.h"

namespace engine {

class GlTexture;

/// The sky as a dome around the eye behind everything, each pixel looked up in the painted sky map: the
/// gradient, the sun or moon disc with its glow, soft clouds and, at night, stars. The dome's vertices
/// carry their place in the map, so a pixel costs one interpolated bilinear read and no arithmetic.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    /// Paints the sky map again if `sky` or `toSun` (unit direction towards the sun or moon; zero: none)
    /// changed; `noise` paints the clouds. Call it before the frame's target is bound.
    void prepare(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise);
    /// `viewRotationProjection`: projection * the view's rotation (no translation).
    void draw(const glm::mat4& viewRotationProjection) const;

private:
    SkyMap map_;
    GlProgram program_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int indexCount_ = 0;
    int viewRotationProjection_, sky_;
};

}  // namespace engine
