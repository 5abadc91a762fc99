/*
 * Plays one clip per activation and, if asked to, deactivates the object when it ends.
 */
#include "platform/ui/UiDefaultClip.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

void UiDefaultClip::OnEnable() {
    // A fresh player has no captured pose, so each showing starts from wherever the object was
    // placed.
    player_.emplace(object());
    player_->captureRest();
    player_->start(clip);
}

void UiDefaultClip::Update() {
    const Time& time = engine().time();
    if (!player_ || !player_->advance(realTime ? time.unscaledDeltaTime() : time.deltaTime())) return;
    if (deactivateWhenDone) object().setActive(false);
}

void UiDefaultClip::OnDisable() {
    if (player_) player_->restore();
}

}  // namespace engine
