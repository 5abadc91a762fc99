/*
 * Copies the shape and fill settings into a draw item, with the fill amount kept in range by its
 * setter.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TextFormat.h"

namespace engine {

UiImage::UiImage() {
    bind("SetFillAmount", &UiImage::setFillAmount);
}

void UiImage::setFillAmount(float amount) {
    // NaN is tested first because std::clamp would hand it straight back.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool UiImage::describe(UiDrawItem& item, float /*pixelScale*/) const {
    item.shape = shape;
    item.fill = fill;
    item.fillAmount = fillAmount_;
    return true;
}

void UiImage::inspect(InspectFields& out) const {
    out.emplace_back("fill", fixedDecimals(fillAmount_, 2));
}

}  // namespace engine
