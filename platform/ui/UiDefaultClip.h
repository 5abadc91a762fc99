#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/UiClip.h"
#include "platform/ui/UiClipPlayer.h"

namespace engine {

/// The clip an object plays each time it becomes active, from its pose at that moment (a score label
/// placed and shown rises and fades). When it ends the object either deactivates itself or stays in the
/// clip's last pose; going inactive puts the pose back, so the next showing starts afresh.
class UiDefaultClip : public Component {
public:
    UiDefaultClip() = default;
    explicit UiDefaultClip(UiClip initial) : clip(initial) {}

    UiClip clip = UiClip::riseAndFade();
    bool deactivateWhenDone = true;
    /// Real time keeps it moving at time scale 0; game time pauses it with the game.
    bool realTime = true;

    bool isPlaying() const { return player_ && player_->playing(); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::optional<UiClipPlayer> player_;
};

}  // namespace engine
