#pragma once

namespace engine {

class Engine;

/// The size of the surface the UI is laid out on, in physical pixels, and its density (pixels per
/// density-independent pixel; 1 on a desktop monitor). The backend updates it when the window or the
/// phone's orientation changes; without a backend it stays at 1280x720.
class UiScreen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    int width() const { return width_; }
    int height() const { return height_; }
    float density() const { return density_; }

    /// Refuses a size that is not positive in both directions (a minimised window) and keeps the old one.
    bool resize(int width, int height);
    /// Refuses a density that is not positive and keeps the old one.
    bool setDensity(float density);

    /// The engine's screen service, or the fixed 1280x720 headless screen when there is none.
    static const UiScreen& of(const Engine& engine);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float density_ = 1.0f;
};

}  // namespace engine
