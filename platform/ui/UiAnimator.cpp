/*
 * Turns parameter changes into clip starts. setBool looks for a matching rule, play finds that
 * rule's clip by name and hands it to the UiClipPlayer, and Update moves the player on in unscaled
 * time. A rule is passed over while its clip is the current one, so OnDisable empties current_ to
 * let the same parameter value start the clip again.
 */
#include "platform/ui/UiAnimator.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

UiAnimator::UiAnimator() {
    clips_.emplace("zoomin", UiClip::zoomIn());
    clips_.emplace("zoomout", UiClip::zoomOut());
    clips_.emplace("open", UiClip::open());
    clips_.emplace("close", UiClip::close());
    bind("SetBool", &UiAnimator::setBool);
}

void UiAnimator::setClip(std::string name, UiClip clip) {
    clips_[std::move(name)] = clip;
}

void UiAnimator::playWhen(std::string parameter, bool value, std::string clip) {
    rules_.push_back({std::move(parameter), value, std::move(clip)});
}

void UiAnimator::setBool(std::string name, bool value) {
    // Rules are tried in the order they were added, and the first that fits ends the search even
    // when its clip is missing.
    for (const Rule& rule : rules_)
        if (rule.parameter == name && rule.value == value && rule.clip != current_) {
            play(rule.clip);
            break;
        }
    // Stored last because the move empties name, which the loop above still compares.
    parameters_[std::move(name)] = value;
}

bool UiAnimator::getBool(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

UiClipPlayer& UiAnimator::player() {
    // Made at the first play and then kept, so later clips share one captured resting pose.
    if (!player_) player_.emplace(object());
    return *player_;
}

bool UiAnimator::play(std::string_view clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        engine().log().warn("UiAnimator on '" + object().path() + "' has no clip '" + std::string(clip) +
                            "'");
        return false;
    }
    current_ = it->first;
    player().start(it->second);
    return true;
}

void UiAnimator::Update() {
    if (player_) player_->advance(engine().time().unscaledDeltaTime());
}

void UiAnimator::OnDisable() {
    if (player_) player_->restore();
    current_.clear();
}

void UiAnimator::inspect(InspectFields& out) const {
    out.emplace_back("clip", current_.empty() ? "none" : current_);
    out.emplace_back("playing", isPlaying() ? "1" : "0");
}

}  // namespace engine
