#pragma once

#include <string>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

/// A line of text in its rectangle. Not a raycast target unless asked, so labels never steal a press
/// from the button they sit on.
class UiText : public UiGraphic {
public:
    UiText();
    explicit UiText(std::string initial) : UiText() { text = std::move(initial); }

    std::string text;
    float fontSize = 24.0f;  ///< design pixels
    TextAlign align = TextAlign::Center;

    void setText(std::string value) { text = std::move(value); }

    bool describe(UiDrawItem& item, float pixelScale) const override;
    void inspect(InspectFields& out) const override;
};

}  // namespace engine
