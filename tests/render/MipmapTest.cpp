/*
 * Checks the halving of images on the CPU against a table of hand-worked cases, then reads back
 * from GL the chain of levels a texture carries. Both parts use grey pictures, so the red channel
 * of a pixel stands for the whole colour. Only the texture test needs a window, and so a GL
 * context.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Gl.h"

#include "platform/render/GlTexture.h"
#include "platform/render/Image.h"
#include "tests/render/WindowFixture.h"

namespace {

using engine::Image;

// Takes one value per pixel, row by row, and so needs width * height of them; each becomes an
// opaque pixel with equal red, green and blue.
Image grey(int width, int height, std::vector<std::uint8_t> values) {
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
    return Image(width, height, std::move(rgba));
}

struct HalvingCase {
    const char* what;
    Image from;
    int width, height;
    std::vector<std::uint8_t> expected;  ///< grey levels, row by row
};

TEST(ImageHalved, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
    // In the 4x2 case the left block is 0, 0, 0, 4 with mean 1, the right one 200, 200, 100, 100
    // with mean 150. In the 3x1 case the only row counts twice, giving the mean of 10 and 20; the
    // 90 takes no part.
    const HalvingCase cases[] = {
        {"2x2 to one pixel, rounding half up", grey(2, 2, {0, 1, 0, 1}), 1, 1, {1}},
        {"4x2 to two pixels", grey(4, 2, {0, 0, 200, 200, 0, 4, 100, 100}), 2, 1, {1, 150}},
        {"an odd side repeats its edge pixel", grey(3, 1, {10, 20, 90}), 1, 1, {15}},
        {"a column halves along its length only", grey(1, 4, {0, 8, 40, 40}), 1, 2, {4, 40}},
        {"one pixel stays one pixel", grey(1, 1, {77}), 1, 1, {77}},
    };
    for (const HalvingCase& c : cases) {
        Image half = c.from.halved();
        // The sizes are asserted, not merely expected, because the loops below index both the
        // image and the expected values by them.
        ASSERT_EQ(half.width(), c.width) << c.what;
        ASSERT_EQ(half.height(), c.height) << c.what;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                glm::u8vec4 p = half.pixel(x, y);
                EXPECT_EQ(p.r, c.expected[static_cast<std::size_t>(y * c.width + x)]) << c.what;
                EXPECT_EQ(p.a, 255) << c.what;
            }
    }
}

class MipmapWindowTest : public rendertest::WindowFixture {};

TEST_F(MipmapWindowTest, TextureCarriesEveryLevelDownToOnePixel) {
    // Left half black, right half white: every level keeps the split until the last, which is grey.
    std::vector<std::uint8_t> values;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) values.push_back(x < 4 ? 0 : 255);
    engine::GlTexture texture(grey(8, 8, values));
    // The queries below ask about whichever texture is bound, so this must come first.
    texture.bind(0);
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    // The sides go 8, 4, 2, 1, so the last level is number 3.
    EXPECT_EQ(maxLevel, 3);
    for (int level = 1; level <= 3; ++level) {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        ASSERT_EQ(width, 8 >> level) << "level " << level;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * width) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (width > 1) {
            EXPECT_EQ(pixels[0], 0) << "level " << level << " left";
            // Byte (width - 1) * 4 is the red of the last pixel in the first row read.
            EXPECT_EQ(pixels[static_cast<std::size_t>(width - 1) * 4], 255) << "level " << level << " right";
        } else {
            // The 2x2 level holds two 0s and two 255s: 510 / 4 is 127.5, which rounds up to 128.
            EXPECT_EQ(pixels[0], 128) << "the last level is the mean";
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
