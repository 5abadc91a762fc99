/*
 * Draws the overlay over whatever the current target holds, in a single blended draw call. Each
 * frame the item list becomes triangles in screen pixels, which are uploaded afresh and drawn in
 * list order, so later items cover earlier ones. One shader serves shapes and glyphs alike, told
 * apart by values each vertex carries. The font's atlas is uploaded once, in the constructor;
 * without a font the shapes still draw and the text is left out.
 */
#include "platform/render/UiPainter.h"

#include <cstddef>

#include "platform/render/Gl.h"

#include "platform/core/Log.h"
#include "platform/render/TextMeasure.h"

namespace engine {

namespace {

// Pixel y runs downwards while clip space runs up, hence the flip: on an 800 by 600 screen the
// pixel (400, 150) lands at (0, 0.5). The flat parameters come from one corner of a triangle, so
// its corners have to agree on them.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams.xyz;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are cut from their rectangle in its own 0..1 coordinates (v up), so a rotated or stretched
// element keeps its circle an inscribed ellipse and its fill running along its own edges.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec3 vParams;
uniform sampler2D uFont;
uniform float uRingInner;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
    int kind = int(vParams.x + 0.5);
    int fill = int(vParams.y + 0.5);
    float amount = vParams.z;
    float coverage = 1.0;
    if (kind == 3) {
        coverage = texture(uFont, vUv).r;
    } else {
        vec2 c = vUv - 0.5;
        if (kind != 0) {
            float d = length(c) * 2.0;
            float edge = max(fwidth(d), 1e-4);
            coverage = 1.0 - smoothstep(1.0 - edge, 1.0, d);
            if (kind == 2) coverage *= smoothstep(uRingInner - edge, uRingInner, d);
        }
        if (fill == 1) coverage *= step(vUv.x, amount);
        else if (fill == 2) coverage *= step(vUv.y, amount);
        else if (fill == 3) {
            float turn = atan(c.x, c.y) / TAU;
            coverage *= step(turn < 0.0 ? turn + 1.0 : turn, amount);
        }
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Turns a missing font into a logged error and a null, which the constructor and the vertex
// building both accept. The font is shared, so the painter never frees it.
const Font* loadFont(Log& log) {
    try {
        return &defaultFont();
    } catch (const FontError& e) {
        log.error(std::string("overlay text disabled: ") + e.what());
        return nullptr;
    }
}

}  // namespace

UiPainter::UiPainter(Log& log)
    : program_("overlay", kVertex, kFragment),
      screenLocation_(program_.location("uScreen")),
      fontLocation_(program_.location("uFont")),
      ringInnerLocation_(program_.location("uRingInner")),
      font_(loadFont(log)) {
    if (font_) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        // The atlas has one byte per texel and no padding between rows. The default of 4 would
        // misread a width that is no multiple of four, stepping 512 bytes for a row of 510.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->atlasSize(), font_->atlasSize(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, font_->atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The default filter reads mipmaps, and only level 0 is uploaded.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        // Captures the buffer bound at this moment, so vertexBuffer_ is bound first; draw() can
        // later refill that buffer at another size without setting the attributes again.
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    // With fill 3 the amount is a clockwise turn from the top: 0.25 shows the quarter from the top
    // to the right.
    attribute(3, 4, offsetof(UiVertex, params));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

void UiPainter::draw(const UiDrawList& items, glm::ivec2 screenPixels) {
    // Keeps the capacity, so a steady overlay stops allocating after the first frames.
    vertices_.clear();
    buildUiVertices(items, font_, textLayouts_, vertices_);
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75, where
    // the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    GlProgram::set(screenLocation_, glm::vec2(screenPixels));
    GlProgram::set(fontLocation_, 0);
    GlProgram::set(ringInnerLocation_, kUiRingInnerFraction);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glBindVertexArray(vertexArray_);
    // Unlike the attributes, this binding is not part of the vertex array, so the upload needs it
    // set again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glDisable(GL_BLEND);
}

}  // namespace engine
