#pragma once

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

/// A flat shape filling its rectangle: a rectangle, an ellipse or a ring, optionally only partly filled
/// (a gauge, a countdown).
class UiImage : public UiGraphic {
public:
    UiImage();

    UiShape shape = UiShape::Rect;
    UiFill fill = UiFill::None;

    float fillAmount() const { return fillAmount_; }
    /// Kept within 0..1 (NaN reads as 0).
    void setFillAmount(float amount);

    bool describe(UiDrawItem& item, float pixelScale) const override;
    void inspect(InspectFields& out) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
