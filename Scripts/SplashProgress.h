#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class UiImage;
}
class AdsManager;

/// The splash's progress bar: it fills over the ad manager's delay before the menu, from the moment that
/// delay starts (a splash held for the internet stands still until then), so that a player sees the game
/// is alive through the long wait. The bar only shows the time: the menu still comes when the ad manager
/// loads it.
class SplashProgress : public engine::Component {
public:
    // Scene settings.
    engine::Handle<AdsManager> ads;
    /// A horizontal fill image.
    engine::Handle<engine::UiImage> bar;

    void Update() override;

private:
    double waited_ = 0.0;
};
