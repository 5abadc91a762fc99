#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ads/AdLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class OnScreenDrivingControls;
}

/// Keeps what a screen puts along its bottom clear of the banner ad, where the ad layer reports the
/// banner the ad manager shows (shown or not, so that the banner coming and going moves nothing). A
/// press on a banner belongs to the ad, so a control under it could not be worked at all.
/// - The kit's driving controls arrange round it (the layout's kept-clear area).
/// - Each of `bottomPieces`, pinned by its bottom edge, stands `gap` above the banner's top where it
///   was built lower than that, and where it was built otherwise.
/// Worked out again only when the banner's place or the screen changes.
class BannerClearance : public engine::Component {
public:
    engine::Handle<engine::OnScreenDrivingControls> drivingControls;
    std::vector<engine::ObjectRef> bottomPieces;
    float gap = 12.0f;

    void Awake() override;
    void Update() override;

private:
    struct Built {
        engine::ObjectRef object;
        float bottom = 0.0f;
    };
    void keepClear(const std::optional<engine::ads::AdRect>& banner);

    std::vector<Built> built_;
    bool laidOut_ = false;
    std::optional<engine::ads::AdRect> laidOutFor_;
    glm::vec2 laidOutScreen_{0.0f};
};
