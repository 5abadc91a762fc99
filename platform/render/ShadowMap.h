#pragma once

namespace engine {

/// A square depth texture the light renders into, sampled with hardware depth comparison.
class ShadowMap {
public:
    /// Throws GlError when the driver cannot render into a depth texture of this size.
    explicit ShadowMap(int texels);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int texels() const { return texels_; }
    /// Binds it as the render target, sized and cleared, with its edge texels kept clear (lit); the
    /// caller ends with endWrite() and restores its own target afterwards.
    void beginWrite() const;
    void endWrite() const;
    void bindForSampling(int textureUnit) const;

private:
    int texels_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace engine
