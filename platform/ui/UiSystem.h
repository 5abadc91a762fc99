#pragma once

#include "platform/ui/UiDrawList.h"

namespace engine {

class Engine;

/// Turns the live UI into what the renderer draws.
class UiSystem {
public:
    /// Replaces `out` with one item per live UiImage and non-empty UiText, back to front: canvases by
    /// sort order, objects in draw order, an object's graphics in component order. Inactive objects and
    /// disabled components are left out. Items already in `out` are reused in place, so a list handed
    /// back frame after frame keeps its texts' storage.
    static void collectDrawList(Engine& engine, UiDrawList& out);
};

}  // namespace engine
