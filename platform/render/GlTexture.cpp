#include "platform/render/GlTexture.h"

#include "platform/render/Gl.h"

namespace engine {

GlTexture::GlTexture(const Image& image) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The levels are made here rather than by glGenerateMipmap: a software driver builds and compiles a
    // blit program for that on every start, which costs far more than averaging the pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    int levels = 1;
    Image level;
    for (const Image* above = &image; above->width() > 1 || above->height() > 1; above = &level, ++levels) {
        level = above->halved();
        glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // Bilinear within the nearest mip level: patterns stay steady at a distance for half the taps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

void GlTexture::bind(int textureUnit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + textureUnit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
