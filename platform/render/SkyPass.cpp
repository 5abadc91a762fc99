/*
 * Shows the painted sky on a fixed dome mesh around the eye. The constructor builds the dome once,
 * giving each vertex a direction and the matching place in the map. Each frame prepare() lets the
 * map repaint itself if needed, and draw() then rasterises the dome with only the matrix changing.
 * The dome is depth-tested without writing depth, so it fills just the pixels nothing nearer has
 * covered.
 */
#include "platform/render/SkyPass.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Gl.h"
#include <glm/ext/scalar_constants.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {

constexpr int kSkyTextureUnit = 3;
// Fine enough that a pixel's place in the map, interpolated across a flat triangle, strays from its
// true direction by about a tenth of a degree: the sun's disc keeps its round shape.
constexpr int kSegments = 32;  // around
// With these counts a quad spans 11.25 degrees both ways.
constexpr int kRings = 16;     // nadir to zenith

const char* kVertex = R"(
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec2 aTexel;
uniform mat4 uViewRotationProjection;
out vec2 vTexel;
void main() {
    vTexel = aTexel;
    gl_Position = (uViewRotationProjection * vec4(aDirection, 1.0)).xyww;  // on the far plane: behind everything drawn
}
)";

// The map already holds display colours, so they are written without another conversion.
const char* kFragment = R"(
in vec2 vTexel;
uniform sampler2D uSky;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSky, vTexel).rgb, 1.0); }
)";

struct DomeVertex {
    glm::vec3 direction;
    glm::vec2 texel;  ///< azimuth and elevation as the sky map lays them out
};

}  // namespace

SkyPass::SkyPass()
    : program_("sky", kVertex, kFragment),
      viewRotationProjection_(program_.location("uViewRotationProjection")),
      sky_(program_.location("uSky")) {
    std::vector<DomeVertex> vertices;
    for (int ring = 0; ring <= kRings; ++ring) {
        float v = float(ring) / float(kRings);
        float elevation = (v - 0.5f) * glm::pi<float>();
        // The last column repeats the first one's directions with u = 1 instead of 0. If they
        // shared vertices, the last quads would run from 31/32 back to 0 and squeeze the whole map
        // into one strip.
        for (int segment = 0; segment <= kSegments; ++segment) {
            float u = float(segment) / float(kSegments);
            float azimuth = u * 2.0f * glm::pi<float>();
            // Has to match the direction the map's shader derives from the same angles, or the sky
            // turns against its sun. For example, u = 0.25 and v = 0.5 give azimuth 90 degrees,
            // elevation 0 and the direction +x.
            glm::vec3 d(std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                        std::cos(azimuth) * std::cos(elevation));
            vertices.push_back({d, {u, v}});
        }
    }
    std::vector<std::uint16_t> indices;
    // A ring holds 33 vertices, so the largest index is 16 * 33 + 32 = 560, well within 16 bits.
    auto at = [](int ring, int segment) { return static_cast<std::uint16_t>(ring * (kSegments + 1) + segment); };
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            // At the poles one triangle of each quad has no area.
            if (ring > 0) indices.insert(indices.end(), {at(ring, segment), at(ring, segment + 1), at(ring + 1, segment)});
            if (ring < kRings - 1)
                indices.insert(indices.end(), {at(ring, segment + 1), at(ring + 1, segment + 1), at(ring + 1, segment)});
        }
    indexCount_ = static_cast<int>(indices.size());
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DomeVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be bound already, and draw() need not
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DomeVertex),
                          reinterpret_cast<const void*>(offsetof(DomeVertex, direction)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DomeVertex),
                          reinterpret_cast<const void*>(offsetof(DomeVertex, texel)));
    glBindVertexArray(0);
}

SkyPass::~SkyPass() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void SkyPass::prepare(const SkyMaterial& sky, glm::vec3 toSun, const GlTexture& noise) {
    map_.update(sky, toSun, noise);
}

void SkyPass::draw(const glm::mat4& viewRotationProjection) const {
    // Drawn after the opaque meshes, where the depth buffer is still clear.
    glEnable(GL_DEPTH_TEST);
    // The dome's depth is exactly 1, the same as a buffer cleared to 1; GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The eye is inside the dome, so culling by winding could remove the faces it looks at.
    glDisable(GL_CULL_FACE);
    program_.use();
    GlProgram::set(viewRotationProjection_, viewRotationProjection);
    GlProgram::set(sky_, kSkyTextureUnit);
    map_.bind(kSkyTextureUnit);
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
    // Depth clears and later draws obey this mask too, so it cannot stay off.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
