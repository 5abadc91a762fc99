/*
 * Works out the canvas's size in design pixels and its mapping to the screen. Size, mapping and
 * root frame derive from scaleFactor, which is computed from the screen's current size on each
 * call, so nothing here has to be refreshed after a resize.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiScreen.h"

namespace engine {

void UiCanvas::setReferenceResolution(glm::vec2 designPixels) {
    // The negated test also rejects NaN, which a plain "<= 0" would let through.
    if (!(designPixels.x > 0.0f && designPixels.y > 0.0f))
        throw std::invalid_argument("a canvas reference resolution needs a positive width and height");
    referenceResolution_ = designPixels;
}

void UiCanvas::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

const UiScreen& UiCanvas::screen() const {
    return UiScreen::of(engine());
}

float UiCanvas::scaleFactor() const {
    if (constantPixelSize_) return 1.0f;
    const UiScreen& s = screen();
    // Averaging in log space keeps the scale symmetric: doubling the width and halving the height at
    // 0.5 leaves it at 1, where a linear average would grow it.
    float logWidth = std::log2(static_cast<float>(s.width()) / referenceResolution_.x);
    float logHeight = std::log2(static_cast<float>(s.height()) / referenceResolution_.y);
    // For a 1280x720 reference on a 2560x720 screen the logs are 1 and 0, so a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

glm::vec2 UiCanvas::size() const {
    const UiScreen& s = screen();
    return glm::vec2(static_cast<float>(s.width()), static_cast<float>(s.height())) / scaleFactor();
}

UiScreenMapping UiCanvas::mapping() const {
    return {scaleFactor(), static_cast<float>(screen().height())};
}

UiFrame UiCanvas::rootFrame() const {
    return UiFrame{glm::mat3(1.0f), glm::vec2(0.0f), size()};
}

const UiCanvas* enclosingCanvas(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const auto* found = o->getComponent<UiCanvas>()) return found;
    return nullptr;
}

}  // namespace engine
