/*
 * Walks the elements UiTree lays out and lets the live graphics on them describe themselves into
 * reused slots of the draw list, so the tree's order becomes the paint order.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTree.h"

namespace engine {

void UiSystem::collectDrawList(Engine& engine, UiDrawList& out) {
    thread_local std::vector<UiElement> elements;
    UiTree::collect(engine, elements);
    std::size_t count = 0;
    for (const UiElement& element : elements) {
        element.object->forEachComponent<UiGraphic>([&](const UiGraphic& graphic) {
            if (!graphic.isActiveAndEnabled()) return;
            UiDrawItem& item = count < out.size() ? out[count] : out.emplace_back();
            // A fresh item, except that its text keeps the storage it had.
            std::string text = std::move(item.text);
            text.clear();
            item = UiDrawItem{};
            item.text = std::move(text);
            item.corners = element.placement.screenCorners();
            item.color = graphic.color;
            item.color.a *= graphic.opacity;
            // The slot is claimed only when the graphic accepts; a refused one is overwritten by
            // the next graphic or cut off by the resize below.
            if (graphic.describe(item, element.placement.pixelScale())) ++count;
        });
    }
    out.resize(count);
}

}  // namespace engine
