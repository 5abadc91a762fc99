/*
 * Lays out the active objects of the live canvases as one flat list in paint order and answers
 * pointer queries from it. A raycast collects the list afresh and searches it from the end, so
 * what is hit matches what is drawn. The object hit is then passed to handlerFor, which climbs the
 * parents to find who takes the press.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/ComponentIndex.h"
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
        // Skipping a child drops its whole subtree; a nested canvas that is live gets its own root
        // in collect instead.
        if (!child.activeSelf() || child.getComponent<UiCanvas>()) continue;
        // A child without a UiRect keeps its parent's frame, so a plain grouping object does not
        // disturb the layout of what is below it.
        UiPlacement placed = parentPlacement;
        if (const UiRect* rect = child.getComponent<UiRect>())
            placed.frame = rect->frameIn(parentPlacement.frame);
        out.push_back({&child, placed});
        collectBelow(child, placed, out);
    }
}

/// Live canvases in ascending sort order, ties in scene order.
void liveCanvases(Engine& engine, std::vector<UiCanvas*>& out) {
    out.clear();
    for (const ComponentIndex::Entry& entry : engine.components().ofType<UiCanvas>()) {
        auto* canvas = static_cast<UiCanvas*>(entry.get());
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // Insertion keeps ties in scene order without the buffer a stable sort would allocate.
        auto at = out.end();
        while (at != out.begin() && (*(at - 1))->sortOrder > canvas->sortOrder) --at;
        // With sort orders 0 and 5 listed, another 0 steps back past the 5 only and lands between
        // them.
        out.insert(at, canvas);
    }
}

bool takesRaycasts(const SceneObject& object) {
    bool takes = false;
    object.forEachComponent<UiGraphic>([&](const UiGraphic& graphic) {
        takes = takes || (graphic.raycastTarget && graphic.isActiveAndEnabled());
    });
    return takes;
}

}  // namespace

void UiTree::collect(Engine& engine, std::vector<UiElement>& out) {
    // Kept between calls, so that a steady frame lays its UI out without allocating.
    thread_local std::vector<UiCanvas*> canvases;
    liveCanvases(engine, canvases);
    out.clear();
    for (UiCanvas* canvas : canvases) {
        UiPlacement root = UiPlacement::root(*canvas);
        out.push_back({&canvas->object(), root});
        collectBelow(canvas->object(), root, out);
    }
}

SceneObject* UiTree::raycast(Engine& engine, glm::vec2 screenPoint) {
    thread_local std::vector<UiElement> elements;
    collect(engine, elements);
    // Reversed paint order makes the first match the topmost one.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (takesRaycasts(*it->object) && it->placement.containsScreenPoint(screenPoint)) return it->object;
    return nullptr;
}

UiPointerHandler* UiTree::handlerFor(SceneObject* hit) {
    for (SceneObject* at = hit; at; at = at->parent()) {
        UiPointerHandler* live = nullptr;
        at->forEachComponent<UiPointerHandler>([&](UiPointerHandler& handler) {
            if (!live && handler.isActiveAndEnabled()) live = &handler;
        });
        if (live) return live;
        // Tested after the canvas's own handlers, so those can still take the press but nothing
        // above the canvas can.
        if (at->getComponent<UiCanvas>()) break;
    }
    return nullptr;
}

}  // namespace engine
