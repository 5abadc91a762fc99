/*
 * Applies a clip's tracks to an object as changes to a stored resting pose. start and advance turn
 * elapsed time into eased progress, and apply writes the pose from the resting values rather than
 * from the last frame, so errors do not build up.
 */
#include "platform/ui/UiClipPlayer.h"

#include <glm/common.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {
void setOpacity(SceneObject& object, float opacity) {
    object.forEachComponent<UiGraphic>([opacity](UiGraphic& graphic) { graphic.opacity = opacity; });
}
}  // namespace

void UiClipPlayer::captureRest() {
    UiRect* rect = object_.getComponent<UiRect>();
    // Without a UiRect restCaptured_ stays false, so apply stops after the opacity track and the
    // next start tries again.
    if (!rect) return;
    restPosition_ = rect->anchoredPosition;
    restScale_ = rect->localScale;
    restCaptured_ = true;
}

void UiClipPlayer::restore() {
    playing_ = false;
    if (UiRect* rect = object_.getComponent<UiRect>(); rect && restCaptured_) {
        rect->anchoredPosition = restPosition_;
        rect->localScale = restScale_;
    }
    setOpacity(object_, 1.0f);
}

void UiClipPlayer::start(const UiClip& clip) {
    // Captured once, so a clip that interrupts another is still measured from the resting pose and
    // not from a half-played one.
    if (!restCaptured_) captureRest();
    clip_ = clip;
    elapsed_ = 0.0;
    playing_ = true;
    apply(easeProgress(clip_.ease, 0.0f));
}

bool UiClipPlayer::advance(double seconds) {
    if (!playing_) return false;
    elapsed_ += seconds;
    // Summed frame times drift; a clip of 15 frames' length must end on the 15th.
    bool done = elapsed_ + Time::kTimeEpsilon >= clip_.seconds;
    // The last step passes exactly 1, so the clip lands on its end values; a clip of zero length
    // also ends here without dividing by zero.
    apply(easeProgress(clip_.ease, done ? 1.0f : static_cast<float>(elapsed_ / clip_.seconds)));
    if (done) playing_ = false;
    return done;
}

void UiClipPlayer::apply(float progress) const {
    if (clip_.opacity) setOpacity(object_, glm::mix(clip_.opacity->from, clip_.opacity->to, progress));
    UiRect* rect = object_.getComponent<UiRect>();
    if (!rect || !restCaptured_) return;
    if (clip_.scale) rect->localScale = restScale_ * glm::mix(clip_.scale->from, clip_.scale->to, progress);
    if (clip_.offset) {
        glm::vec2 offset = glm::mix(clip_.offset->from, clip_.offset->to, progress);
        if (clip_.offsetUnit == UiOffsetUnit::CanvasSize) {
            // Looked up on each step, so the slide follows a change of canvas size; an object on
            // no canvas stays at its resting position.
            std::optional<UiPlacement> placed = UiPlacement::of(object_);
            offset *= placed ? placed->canvas->size() : glm::vec2(0.0f);
        }
        rect->anchoredPosition = restPosition_ + offset;
    }
}

}  // namespace engine
