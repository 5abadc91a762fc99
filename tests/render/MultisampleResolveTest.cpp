/*
 * Draws one shape into a multisampled target and resolves the same samples twice: by GL's own
 * framebuffer blit, which serves as the reference, and by the target's resolve(), whose result is
 * read from the window. The two pictures are then compared byte by byte. The order matters: the
 * reference is taken while the target's framebuffer can still be asked from GL, and its pixels are
 * copied out before resolve() runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/Gl.h"

#include "platform/render/GlProgram.h"
#include "platform/render/MultisampleTarget.h"
#include "tests/render/WindowFixture.h"

namespace {

// Needs no vertex data: each position follows from gl_VertexID alone, with vertex 0 at the centre
// and the rest on a circle of radius 0.9.
const char* kFanVertex = R"(
void main() {
    // A thin wedge from the centre, so that most of its pixels are edge pixels.
    float a = float(gl_VertexID) * 0.21;
    gl_Position = gl_VertexID == 0 ? vec4(0.0, 0.0, 0.0, 1.0) : vec4(cos(a) * 0.9, sin(a) * 0.9, 0.0, 1.0);
}
)";

const char* kFanFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.6, 0.2, 1.0); }
)";

class MultisampleResolveTest : public rendertest::WindowFixture {
protected:
    // The window's framebuffer is number 0 and is read from its back buffer; a framebuffer object
    // reads its first colour attachment by default. The read binding is left on the one just read.
    std::vector<std::uint8_t> read(GLenum framebuffer) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        if (framebuffer == 0) glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

TEST_F(MultisampleResolveTest, EachPixelIsTheMeanOfItsSamplesAsGlsOwnResolveMakesIt) {
    engine::MultisampleTarget target(log, 4);
    if (target.samples() < 2) GTEST_SKIP() << "this context offers no multisampling";
    engine::GlProgram fan("fan", kFanVertex, kFanFragment);
    // Holds no attributes, but a core profile draws nothing without a vertex array bound.
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);

    target.begin({kWidth, kHeight});
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    fan.use();
    glBindVertexArray(vertexArray);
    // Vertices 1 to 5 stand at 0.21 to 1.05 rad, so six vertices give four narrow triangles.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 6);

    // The reference: the same samples resolved by a blit into a plain texture.
    GLint drawn = 0;
    // begin() left the target bound for drawing. Its name must be fetched before the reference
    // framebuffer takes over that binding below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    GLuint texture = 0, reference = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &reference);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, reference);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
    // A blit from a multisampled to a plain framebuffer resolves the samples, but it cannot scale,
    // hence the equal rectangles.
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    std::vector<std::uint8_t> expected = read(reference);

    target.resolve();
    std::vector<std::uint8_t> resolved = read(0);

    int edgePixels = 0, worst = 0;
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        // Red tells the three cases apart: 255 inside the wedge, 26 on the background (0.1 * 255 =
        // 25.5, rounded up), anything else on a blended edge.
        bool between = expected[i] != 255 && expected[i] != 26;
        if (between) ++edgePixels;
        // Alpha is left out; the differences are taken as int, so they may be negative before abs.
        for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(expected[i + c] - resolved[i + c]));
    }
    // Without enough blended pixels the comparison would prove little, as flat areas resolve alike
    // by any method.
    EXPECT_GT(edgePixels, 50) << "the wedge's edges are blended";
    EXPECT_LE(worst, 1) << "no more than rounding apart";

    glDeleteFramebuffers(1, &reference);
    glDeleteTextures(1, &texture);
    glDeleteVertexArrays(1, &vertexArray);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
