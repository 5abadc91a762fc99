#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace engine {

class GlTexture;

/// The sky as one full-screen triangle behind everything: the gradient, the sun or moon disc with its
/// glow, soft clouds and, at night, stars.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    /// `inverseViewRotationProjection`: the inverse of projection * the view's rotation (no translation),
    /// which turns a screen position into a world direction. `toSun`: unit direction towards the sun or
    /// moon (zero: none). `noise` paints the clouds.
    void draw(const SkyMaterial& sky, const glm::mat4& inverseViewRotationProjection, glm::vec3 toSun,
              const GlTexture& noise) const;

private:
    GlProgram program_;
    unsigned vertexArray_ = 0;
    int inverse_, top_, horizon_, bottom_, toSun_, sunSize_, sunColor_, clouds_, cloudColor_, stars_, noise_;
};

}  // namespace engine
