#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"
#include "platform/render/SkyCubeMap.h"

namespace engine {

class GlTexture;

/// The sky as one full-screen triangle behind everything, each pixel looked up in the painted sky map:
/// the gradient, the sun or moon disc with its glow, soft clouds and, at night, stars.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    /// Paints the sky map again if `sky` or `toSun` (unit direction towards the sun or moon; zero: none)
    /// changed; `noise` paints the clouds. Call it before the frame's target is bound.
    void prepare(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise);
    /// `inverseViewRotationProjection`: the inverse of projection * the view's rotation (no translation),
    /// which turns a screen position into a world direction.
    void draw(const glm::mat4& inverseViewRotationProjection) const;

private:
    SkyCubeMap cube_;
    GlProgram program_;
    unsigned vertexArray_ = 0;
    int inverse_, sky_;
};

}  // namespace engine
