#pragma once

#include "platform/render/Image.h"

namespace engine {

/// An RGBA8 image on the GPU, repeating and mipmapped. Needs a current GL context.
class GlTexture {
public:
    explicit GlTexture(const Image& image);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void bind(int textureUnit) const;

private:
    unsigned id_ = 0;
};

}  // namespace engine
