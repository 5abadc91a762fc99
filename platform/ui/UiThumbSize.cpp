/*
 * Converts the thumb size from millimetres to inches, then to screen pixels by density, then to
 * design pixels by the canvas scale.
 */
#include "platform/ui/UiThumbSize.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiCanvas.h"

namespace engine {

namespace {
constexpr float kMillimetresPerInch = 25.4f;
}  // namespace

float thumbDesignPixels(const UiCanvas& canvas) {
    const Application* app = canvas.engine().find<Application>();
    // The negated comparison makes a NaN density return 0 as well.
    if (!app || !(app->screenDensity() > 0.0f)) return 0.0f;
    // At a density of 254 this gives 90 screen pixels, which a scale factor of 2 turns into 45
    // design pixels.
    float screenPixels = kThumbMillimetres / kMillimetresPerInch * app->screenDensity();
    return screenPixels / canvas.scaleFactor();
}

}  // namespace engine
