#include "platform/ui/UiSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiTree.h"

namespace engine {

void UiSystem::collectDrawList(Engine& engine, UiDrawList& out) {
    out.clear();
    for (const UiElement& element : UiTree::collect(engine)) {
        const SceneObject& object = *element.object;
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            const auto* graphic = dynamic_cast<const UiGraphic*>(&object.component(i));
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            UiDrawItem item;
            item.corners = element.placement.screenCorners();
            item.color = graphic->color;
            item.color.a *= graphic->opacity;
            if (graphic->describe(item, element.placement.pixelScale())) out.push_back(std::move(item));
        }
    }
}

}  // namespace engine
