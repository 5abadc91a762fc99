#include "platform/ui/UiText.h"

#include "platform/core/TextFormat.h"

namespace engine {

UiText::UiText() {
    raycastTarget = false;
    bind("SetText", &UiText::setText);
}

bool UiText::describe(UiDrawItem& item, float pixelScale) const {
    // An empty text item would read as a filled shape to the renderer.
    if (text.empty()) return false;
    item.text = text;
    item.fontPixels = fontSize * pixelScale;
    item.align = align;
    return true;
}

void UiText::inspect(InspectFields& out) const {
    out.emplace_back("text", quoted(text));
}

}  // namespace engine
