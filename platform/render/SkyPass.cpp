#include "platform/render/SkyPass.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vScreen = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Colours move fast near the horizon and slowly overhead, like a real sky.
const char* kFragment = R"(#version 330 core
in vec2 vScreen;
uniform mat4 uInverse;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    vec4 far = uInverse * vec4(vScreen, 1.0, 1.0);
    float height = normalize(far.xyz / far.w).y;
    vec4 away = height >= 0.0 ? uTop : uBottom;
    fragColor = vec4(mix(uHorizon, away, pow(abs(height), 0.5)).rgb, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass()
    : program_("sky", kVertex, kFragment),
      inverseLocation_(program_.location("uInverse")),
      topLocation_(program_.location("uTop")),
      horizonLocation_(program_.location("uHorizon")),
      bottomLocation_(program_.location("uBottom")) {
    // Core profile draws need a bound vertex array even when the shader makes its own vertices.
    glGenVertexArrays(1, &vertexArray_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vertexArray_);
}

void SkyPass::draw(const SkyMaterial& sky, const glm::mat4& inverseViewRotationProjection) const {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    GlProgram::set(inverseLocation_, inverseViewRotationProjection);
    GlProgram::set(topLocation_, sky.top);
    GlProgram::set(horizonLocation_, sky.horizon);
    GlProgram::set(bottomLocation_, sky.bottom);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
