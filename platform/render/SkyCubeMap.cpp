/*
 * Paints the sky into the six faces of a cube map with one shader, so that drawing a frame takes a
 * single lookup by direction. update() compares the sky and the sun direction with the last
 * painted ones and calls paint() only on a difference; bind() then offers the result to the
 * frame's shaders. The texels hold display-ready colours, already square-rooted by toDisplay, so a
 * reader should not encode them again.
 */
#include "platform/render/SkyCubeMap.h"

#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/GlError.h"
#include "platform/render/GlTexture.h"
#include "platform/render/ShaderCommon.h"

namespace engine {

namespace {

// One oversized triangle made from the vertex number alone: ids 0, 1 and 2 give (-1,-1), (3,-1)
// and (-1,3), which covers the whole -1 to 1 square without a diagonal seam or a vertex buffer.
const char* kVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vScreen = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Colours move fast near the horizon and slowly overhead, like a real sky.
const char* kFragmentBody = R"(
in vec2 vScreen;
uniform mat4 uInverse;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform float uSunCos;
uniform vec3 uSunColor;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uStars;
uniform sampler2D uNoise;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

void main() {
    vec4 far = uInverse * vec4(vScreen, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w);
    float height = d.y;
    vec3 away = height >= 0.0 ? uTop : uBottom;
    vec3 color = mix(uHorizon, away, sqrt(abs(height)));

    if (height > 0.0) {
        // Clouds on a flat layer overhead, thinning towards the horizon where they bunch up.
        vec2 layer = d.xz / (height + 0.12);
        float shape = texture(uNoise, layer * 0.08).g * 0.65 + texture(uNoise, layer * 0.23).b * 0.35;
        float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.3, shape) * smoothstep(0.0, 0.25, height);
        float lit = 0.75 + 0.25 * texture(uNoise, layer * 0.5).r;
        if (uStars > 0.0) {
            vec2 cell = floor(d.xz / (height + 1.0) * 220.0);
            float star = step(0.996, hash(cell)) * hash(cell + 7.0);
            color += vec3(star * uStars * (1.0 - cover) * smoothstep(0.05, 0.3, height));
        }
        color = mix(color, uCloudColor * lit, cover * 0.9);
    }
    if (uSunCos < 1.0) {
        float towards = dot(d, uToSun);
        float disc = smoothstep(uSunCos - 0.00015, uSunCos + 0.00015, towards);
        float glow = pow(max(towards, 0.0), 400.0) * 0.6 + pow(max(towards, 0.0), 12.0) * 0.12;
        color += uSunColor * (disc * 4.0 + glow);
    }
    fragColor = vec4(toDisplay(color), 1.0);
}
)";

// A viewing direction and its up vector. The order of the table matters, since its index is also
// added to GL_TEXTURE_CUBE_MAP_POSITIVE_X to choose the face being painted.
struct Face {
    glm::vec3 forward, up;
};
// The cube map faces in GL's order, each seen from the centre with the up its texels are laid out by.
constexpr Face kFaces[6] = {{{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                            {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, -1, 0}}};

}  // namespace

// The uniform locations are read from program_, which the class declares ahead of them so that it
// is built first; keep that order.
SkyCubeMap::SkyCubeMap(int texels)
    : texels_(texels),
      program_("sky painting", kVertex, (std::string("#version 330 core\n") + kShaderColourSpace + kFragmentBody).c_str()),
      inverse_(program_.location("uInverse")),
      top_(program_.location("uTop")),
      horizon_(program_.location("uHorizon")),
      bottom_(program_.location("uBottom")),
      toSun_(program_.location("uToSun")),
      sunSize_(program_.location("uSunCos")),
      sunColor_(program_.location("uSunColor")),
      clouds_(program_.location("uClouds")),
      cloudColor_(program_.location("uCloudColor")),
      stars_(program_.location("uStars")),
      noise_(program_.location("uNoise")) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_);
    // The face constants are consecutive, and all six faces need the same size and format for the
    // cube map to be complete.
    for (int face = 0; face < 6; ++face)
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA8, texels, texels, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    // The sky is smooth at the map's size; one bilinear read, no mipmaps, and no seams between faces.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 exists, and this tells GL not to expect more.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // This switch belongs to the context rather than to the texture, so it affects other cube maps
    // too.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // One face is enough for the completeness check, as the others share its size and format;
    // paint() attaches each in turn.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, texture_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Core profile draws need a bound vertex array even when the shader makes its own vertices.
    glGenVertexArrays(1, &vertexArray_);
    // The destructor does not run when a constructor throws, so the GL objects made above are
    // released by hand.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        throw GlError("sky map of " + std::to_string(texels) + " texels is not renderable (status " +
                      std::to_string(status) + ")");
    }
}

SkyCubeMap::~SkyCubeMap() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void SkyCubeMap::update(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise) {
    // The comparison is exact, so the slightest move of the sun repaints all six faces. The noise
    // texture is not compared: passing another one does not cause a repaint by itself.
    if (painted_ && sky == paintedSky_ && toSun == paintedSun_) return;
    paint(sky, toSun, noise);
    // Recorded only after painting, so a paint that throws is tried again on the next call.
    painted_ = true;
    paintedSky_ = sky;
    paintedSun_ = toSun;
}

void SkyCubeMap::paint(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise) {
    // On return the depth test is on, but blending and culling stay off, framebuffer 0 is bound
    // and the viewport keeps the map's size; the caller sets what it needs next.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    GlProgram::set(top_, linearColor(sky.top));
    GlProgram::set(horizon_, linearColor(sky.horizon));
    GlProgram::set(bottom_, linearColor(sky.bottom));
    // A zero direction means there is no sun to place. Any other must have unit length, because
    // the shader compares its dot product with a cosine.
    bool sun = sky.sunSize > 0.0f && (toSun.x != 0.0f || toSun.y != 0.0f || toSun.z != 0.0f);
    GlProgram::set(toSun_, toSun);
    // A size of 2 degrees gives about 0.9994, and the disc is drawn where the dot product exceeds
    // that. No cosine reaches 2, and the shader skips disc and glow for values of 1 or more.
    GlProgram::set(sunSize_, sun ? std::cos(glm::radians(sky.sunSize)) : 2.0f);
    GlProgram::set(sunColor_, linearColor(sky.sunColor));
    GlProgram::set(clouds_, sky.clouds);
    GlProgram::set(cloudColor_, linearColor(sky.cloudColor));
    GlProgram::set(stars_, sky.stars);
    GlProgram::set(noise_, 0);
    noise.bind(0);
    glBindVertexArray(vertexArray_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, texels_, texels_);
    // A square 90 degree view covers exactly one cube face. The near and far distances do not
    // show, as the shader normalises the point it unprojects.
    glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 10.0f);
    for (int face = 0; face < 6; ++face) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), texture_, 0);
        const Face& f = kFaces[face];
        // The eye sits at the origin, so a point unprojected from the screen is also its viewing
        // direction: the middle of face 0 gives (1,0,0), at height 0, where the gradient shows the
        // pure horizon colour.
        GlProgram::set(inverse_, glm::inverse(projection * glm::lookAt(glm::vec3(0.0f), f.forward, f.up)));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_DEPTH_TEST);
}

void SkyCubeMap::bind(int textureUnit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + textureUnit));
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_);
}

}  // namespace engine
