/*
 * Recolours the whole row on each call, so the former choice loses its colour without being
 * remembered. The bound name lets a call by name reach the same method that runs on enabling.
 */
#include "Scripts/LevelButtonsHighlight.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiImage.h"

LevelButtonsHighlight::LevelButtonsHighlight() { bind("Highlight", &LevelButtonsHighlight::Highlight); }

void LevelButtonsHighlight::OnEnable() { Highlight(engine().get<engine::PrefsStore>().getInt("levelno", 1)); }

void LevelButtonsHighlight::Highlight(int levelno) {
    if (!buttons) return;
    // A child without an image is skipped but still counts, so later buttons keep their numbers.
    for (std::size_t i = 0; i < buttons->childCount(); ++i)
        if (auto* image = buttons->child(i)->getComponent<engine::UiImage>())
            image->color = static_cast<int>(i) + 1 == levelno ? chosenColour : normalColour;
}
