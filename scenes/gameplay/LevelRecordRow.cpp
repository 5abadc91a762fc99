/*
 * Adds the star pips and the best-time text to the dialog and stores pointers to them in the
 * record script, which can then change them. The pips start in the unearned colour and the text
 * starts empty.
 */
#include "scenes/gameplay/LevelRecordRow.h"

#include <string>

#include "Scripts/LevelRecord.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiPalette.h"
#include "scenes/HudWidgets.h"
#include "scenes/UiParts.h"

namespace {
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr float kRowY = -62.0f;
constexpr float kPip = 40.0f;
}  // namespace

void LevelRecordRow::build(engine::SceneObject& dialogPanel, LevelRecord& record) {
    for (std::size_t i = 0; i < record.stars.size(); ++i) {
        // Pips are 40 wide at a step of 50: with three, centres fall at -190, -140 and -90, ending
        // at -70, left of the text's edge at -40.
        engine::SceneObject& pip = uiparts::pinned(dialogPanel, "Star" + std::to_string(i + 1), kMiddle,
                                               {-190.0f + 50.0f * static_cast<float>(i), kRowY}, {kPip, kPip});
        hud::paint(pip, engine::UiShape::Circle, LevelRecord::kUnearned);
        record.stars[i] = pip.getComponent<engine::UiImage>();
    }
    record.bestText = &hud::textLine(dialogPanel, "BestText", kMiddle, {90.0f, kRowY}, {260.0f, 46.0f}, "", 28.0f,
                                     engine::ui_palette::kGold, engine::TextAlign::Right);
}
