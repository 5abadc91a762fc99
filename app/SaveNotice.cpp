/*
 * Times and draws the notice. The start of a frame polls the callback and advances a clock in
 * unscaled seconds, and draw reads that clock for visibility and opacity.
 */
#include "app/SaveNotice.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace app {

void SaveNotice::frameBegin(engine::Engine& engine) {
    if (shownFor_ >= 0.0) shownFor_ += engine.time().unscaledDeltaTime();
    const bool saving = saving_();
    // Only a change from saving to not saving starts the clock. Since wasSaving_ begins true, a
    // store that cannot save at start triggers it on the first frame.
    if (wasSaving_ && !saving) shownFor_ = 0.0;
    wasSaving_ = saving;
}

void SaveNotice::draw(engine::UiDrawList& out, glm::vec2 screen) const {
    if (!showing()) return;
    // Fades over its last second; sits high and centred, clear of the driving controls along the bottom.
    const float alpha = static_cast<float>(std::clamp(kShownSeconds - shownFor_, 0.0, 1.0));
    const float fontPixels = std::clamp(screen.y / 24.0f, 16.0f, 40.0f);
    const glm::vec2 size(std::min(screen.x * 0.9f, fontPixels * 22.0f), fontPixels * 1.8f);
    const glm::vec2 min((screen.x - size.x) * 0.5f, screen.y * 0.18f);
    out.push_back(engine::uiBox(min, min + size, {0.08f, 0.08f, 0.1f, 0.78f * alpha}));
    engine::UiDrawItem text = engine::uiBox(min, min + size, {1.0f, 0.86f, 0.45f, alpha});
    text.text = kText;
    text.fontPixels = fontPixels;
    out.push_back(text);
}

}  // namespace app
