#pragma once

#include <glm/mat4x4.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"

namespace engine {

/// The gradient sky as one full-screen triangle behind everything.
class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    /// `inverseViewRotationProjection`: the inverse of projection * the view's rotation (no translation),
    /// which turns a screen position into a world direction.
    void draw(const SkyMaterial& sky, const glm::mat4& inverseViewRotationProjection) const;

private:
    GlProgram program_;
    unsigned vertexArray_ = 0;
    int inverseLocation_, topLocation_, horizonLocation_, bottomLocation_;
};

}  // namespace engine
