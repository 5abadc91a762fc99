#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/core/FrameHooks.h"
#include "platform/ui/UiDrawList.h"

namespace app {

/// Tells the player, for a few seconds, that progress will not be saved: from the first frame when the
/// store cannot save at start, or from the moment it stops saving later. An engine service; the window
/// draws it over the game.
class SaveNotice final : public engine::FrameHooks {
public:
    static constexpr const char* kText = "Progress will not be saved this session";
    static constexpr double kShownSeconds = 6.0;

    /// `saving` tells whether the store still saves.
    explicit SaveNotice(std::function<bool()> saving) : saving_(std::move(saving)) {}

    void frameBegin(engine::Engine& engine) override;
    bool showing() const { return shownFor_ >= 0.0 && shownFor_ < kShownSeconds; }
    void draw(engine::UiDrawList& out, glm::vec2 screenPixels) const;

private:
    std::function<bool()> saving_;
    bool wasSaving_ = true;
    double shownFor_ = -1.0;  ///< real seconds since the notice came up; negative before it ever did
};

}  // namespace app
