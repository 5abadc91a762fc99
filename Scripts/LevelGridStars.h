#pragma once

#include <array>
#include <vector>

#include "Scripts/StarRating.h"
#include "Scripts/eMenuPanelState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"

/// The level grid's stars: under each level's number, three pips lit for the stars kept for the mode
/// being chosen. Read again each time the grid is asked for, so a finished level shows its stars at once.
class LevelGridStars : public engine::Component {
public:
    using Pips = std::array<engine::Handle<engine::UiImage>, StarRating::kMaxStars>;
    /// Scene setting: entry i is level i + 1's pips.
    std::vector<Pips> levels;

    static constexpr glm::vec4 kEarned = engine::ui_palette::kGold;
    static constexpr glm::vec4 kUnearned{0.0f, 0.0f, 0.0f, 0.35f};

    void OnEnable() override;
    void OnDisable() override;
    void refresh();

private:
    /// A panel sent out stays active for its animation: coming back to the grid may not enable it again.
    void panelRequested(eMenuPanelState state);
};
