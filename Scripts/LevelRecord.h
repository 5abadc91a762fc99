#pragma once

#include <array>

#include "Scripts/StarRating.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiText.h"

/// The level's result kept for good: on completion, the time the attempt took (game time since the
/// scene started), its stars against the level's par and limit, the best time and stars kept under keys
/// of their own (`BestTimes`), and the completion dialog's stars and "NEW BEST" line.
class LevelRecord : public engine::Component {
public:
    // Scene settings.
    int levelNumber = 1;
    bool night = false;
    double par = 0.0;    ///< seconds; 0: none
    double limit = 0.0;  ///< seconds the clock gives
    StarThresholds thresholds;
    std::array<engine::Handle<engine::UiImage>, StarRating::kMaxStars> stars{};
    engine::Handle<engine::UiText> bestText;

    static constexpr glm::vec4 kEarned = engine::ui_palette::kGold;
    static constexpr glm::vec4 kUnearned{0.25f, 0.28f, 0.34f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { ++steps_; }
    void inspect(engine::InspectFields& out) const override;

    int earned() const { return earned_; }
    bool newBest() const { return newBest_; }

private:
    void completed();

    long steps_ = 0;
    bool done_ = false;
    int earned_ = 0;
    bool newBest_ = false;
};
