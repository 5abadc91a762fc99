#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

void collectBelow(SceneObject& parent, const UiPlacement& parentPlacement, std::vector<UiElement>& out) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        SceneObject& child = *parent.child(i);
        if (!child.activeSelf() || child.getComponent<UiCanvas>()) continue;
        UiPlacement placed = parentPlacement;
        if (const UiRect* rect = child.getComponent<UiRect>())
            placed.frame = rect->frameIn(parentPlacement.frame);
        out.push_back({&child, placed});
        collectBelow(child, placed, out);
    }
}

std::vector<UiCanvas*> liveCanvases(Engine& engine) {
    std::vector<UiCanvas*> canvases;
    engine.scenes().walk([&](SceneObject& object) {
        if (!object.activeInHierarchy()) return false;
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            if (auto* canvas = dynamic_cast<UiCanvas*>(&object.component(i));
                canvas && canvas->isActiveAndEnabled())
                canvases.push_back(canvas);
        return true;
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

bool takesRaycasts(const SceneObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* graphic = dynamic_cast<const UiGraphic*>(&object.component(i));
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace

std::vector<UiElement> UiTree::collect(Engine& engine) {
    std::vector<UiElement> elements;
    for (UiCanvas* canvas : liveCanvases(engine)) {
        UiPlacement root = UiPlacement::root(*canvas);
        elements.push_back({&canvas->object(), root});
        collectBelow(canvas->object(), root, elements);
    }
    return elements;
}

SceneObject* UiTree::raycast(Engine& engine, glm::vec2 screenPoint) {
    std::vector<UiElement> elements = collect(engine);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (takesRaycasts(*it->object) && it->placement.containsScreenPoint(screenPoint)) return it->object;
    return nullptr;
}

UiPointerHandler* UiTree::handlerFor(SceneObject* hit) {
    for (SceneObject* at = hit; at; at = at->parent()) {
        for (std::size_t i = 0; i < at->componentCount(); ++i) {
            auto* handler = dynamic_cast<UiPointerHandler*>(&at->component(i));
            if (handler && handler->isActiveAndEnabled()) return handler;
        }
        if (at->getComponent<UiCanvas>()) break;
    }
    return nullptr;
}

}  // namespace engine
