#include "platform/render/SkyPass.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

constexpr int kSkyTextureUnit = 3;

// The view's direction through each corner of the screen: linear across it, so the interpolated vector
// points where each pixel looks (not of unit length, which a cube map lookup does not need).
const char* kVertex = R"(#version 330 core
uniform mat4 uInverse;
out vec3 vDirection;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vDirection = (uInverse * vec4(corner, 1.0, 1.0)).xyz;
    gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vDirection;
uniform samplerCube uSky;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSky, vDirection).rgb, 1.0); }
)";

}  // namespace

SkyPass::SkyPass()
    : program_("sky", kVertex, kFragment), inverse_(program_.location("uInverse")), sky_(program_.location("uSky")) {
    glGenVertexArrays(1, &vertexArray_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vertexArray_);
}

void SkyPass::prepare(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise) {
    cube_.update(sky, toSun, noise);
}

void SkyPass::draw(const glm::mat4& inverseViewRotationProjection) const {
    // Drawn after the opaque meshes, where the depth buffer is still clear.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    GlProgram::set(inverse_, inverseViewRotationProjection);
    GlProgram::set(sky_, kSkyTextureUnit);
    cube_.bind(kSkyTextureUnit);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
