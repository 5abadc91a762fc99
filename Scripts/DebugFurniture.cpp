/*
 * Pushes the DebugUi flag onto the pieces each frame, changed or not, skipping empty references.
 */
#include "Scripts/DebugFurniture.h"

#include "Scripts/DebugUi.h"
#include "platform/core/Engine.h"

void DebugFurniture::Update() {
    const DebugUi* debug = engine().find<DebugUi>();
    const bool shown = debug && debug->shown;
    for (const engine::ObjectRef& piece : pieces)
        if (piece) piece->setActive(shown);
}
