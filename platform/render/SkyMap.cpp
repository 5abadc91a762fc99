/*
 * Paints the sky for every direction at once into a colour texture twice as wide as it is high, so
 * that showing it later takes one lookup. The constructor builds the program, the texture and a
 * framebuffer that targets it. On each update() the arguments are compared with those kept from
 * the last painting, and paint() runs only on a difference. Painting draws one triangle whose
 * fragments turn their place in the map back into a direction and colour it. The result goes
 * through toDisplay() before it is stored, so a reader copies the texels out unchanged.
 */
#include "platform/render/SkyMap.h"

#include <cmath>
#include <string>

#include "platform/render/Gl.h"
#include <glm/trigonometric.hpp>

#include "platform/render/GlError.h"
#include "platform/render/GlTexture.h"
#include "platform/render/ShaderCommon.h"

namespace engine {

namespace {

// Across the map: the azimuth, a whole turn from +z towards +x; up it: the elevation, nadir to zenith.
const char* kVertex = R"(
out vec2 vAngles;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    vAngles = vec2((corner.x * 0.5 + 0.5) * 6.28318531, corner.y * 1.57079633);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Colours move fast near the horizon and slowly overhead, like a real sky.
const char* kFragmentBody = R"(
in vec2 vAngles;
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
    float across = cos(vAngles.y);
    vec3 d = vec3(sin(vAngles.x) * across, sin(vAngles.y), cos(vAngles.x) * across);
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

}  // namespace

SkyMap::SkyMap(int texels)
    : width_(texels),
      height_(texels / 2),
      program_("sky painting", kVertex, (std::string(kShaderColourSpace) + kFragmentBody).c_str()),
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
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The sky is smooth at the map's size: one bilinear read, no mipmaps; the azimuth wraps round.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Repeating lets a read at azimuth 0 or a whole turn blend the first and last columns, so no
    // seam shows there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    // Repeating this way as well would blend the zenith's row with the nadir's.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Only noted here and acted on below, once the default framebuffer is bound again and every
    // name that has to be freed exists.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Core profile draws need a bound vertex array even when the shader makes its own vertices.
    glGenVertexArrays(1, &vertexArray_);
    // The destructor does not run for an object whose constructor throws, so the three GL names
    // are freed by hand; program_ is already complete and cleans up after itself.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        throw GlError("sky map of " + std::to_string(width_) + " x " + std::to_string(height_) +
                      " texels is not renderable (status " + std::to_string(status) + ")");
    }
}

SkyMap::~SkyMap() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// The comparison is exact, so the smallest move of the sun repaints the whole map. `noise` takes
// no part in it: another noise texture shows only at the next repaint.
void SkyMap::update(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise) {
    if (painted_ && sky == paintedSky_ && toSun == paintedSun_) return;
    paint(sky, toSun, noise);
    // Recorded after paint() returns, so a painting that throws is not taken for a finished one.
    painted_ = true;
    paintedSky_ = sky;
    paintedSun_ = toSun;
}

// Depth testing is on again at the end, but blending and culling stay off and the viewport stays
// the map's size, so the caller sets its own before drawing on.
void SkyMap::paint(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    GlProgram::set(top_, linearColor(sky.top));
    GlProgram::set(horizon_, linearColor(sky.horizon));
    GlProgram::set(bottom_, linearColor(sky.bottom));
    // A size of zero or a zero direction both mean no sun.
    bool sun = sky.sunSize > 0.0f && (toSun.x != 0.0f || toSun.y != 0.0f || toSun.z != 0.0f);
    GlProgram::set(toSun_, toSun);
    // The shader compares cosines, so the size is the disc's angular radius: 2 degrees gives about
    // 0.9994, and directions within 2 degrees of `toSun` fall inside. No cosine reaches 2.0, which
    // makes the shader skip disc and glow alike.
    GlProgram::set(sunSize_, sun ? std::cos(glm::radians(sky.sunSize)) : 2.0f);
    GlProgram::set(sunColor_, linearColor(sky.sunColor));
    // Sets the noise level where clouds begin: at 0.4 they start at 0.6 and are full at 0.9.
    GlProgram::set(clouds_, sky.clouds);
    GlProgram::set(cloudColor_, linearColor(sky.cloudColor));
    GlProgram::set(stars_, sky.stars);
    GlProgram::set(noise_, 0);
    noise.bind(0);
    glBindVertexArray(vertexArray_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // Vertex numbers 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
    // covers the whole target, so no clear is needed first.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_DEPTH_TEST);
}

void SkyMap::bind(int textureUnit) const {
    // The chosen unit stays active after the call.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + textureUnit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine
