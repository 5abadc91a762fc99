/*
 * Holds the surface size and density, with one shared default screen for engines that have no such
 * service.
 */
#include "platform/ui/UiScreen.h"

#include "platform/core/Engine.h"

namespace engine {

bool UiScreen::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool UiScreen::setDensity(float density) {
    // Written as a negation so that NaN is refused too.
    if (!(density > 0.0f)) return false;
    density_ = density;
    return true;
}

const UiScreen& UiScreen::of(const Engine& engine) {
    static const UiScreen headless;
    const UiScreen* service = engine.find<UiScreen>();
    return service ? *service : headless;
}

}  // namespace engine
