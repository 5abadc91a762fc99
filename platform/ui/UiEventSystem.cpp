/*
 * Turns the pointers' states into presses, moves and releases on widgets. frameBegin takes samples
 * from Input and the scripted queue, lets go of captures that no longer hold, then routes the
 * samples one by one. captures_ ties a pointer id to the handler that accepted its press, and
 * route sends later moves and the release there. outsideUi_ lists the ids whose press hit no UI
 * element. Captures store handles because a callback may destroy the widget.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiTree.h"

namespace engine {

void UiEventSystem::pressAt(glm::vec2 screenPoint) {
    scripted_.push_back({ScriptedMove::Kind::Press, screenPoint});
}
void UiEventSystem::releaseAt(glm::vec2 screenPoint) {
    scripted_.push_back({ScriptedMove::Kind::Release, screenPoint});
}
void UiEventSystem::moveTo(glm::vec2 screenPoint) {
    scripted_.push_back({ScriptedMove::Kind::Move, screenPoint});
}

void UiEventSystem::clickAt(glm::vec2 screenPoint) {
    pressAt(screenPoint);
    releaseAt(screenPoint);
}

std::optional<glm::vec2> UiEventSystem::centreOf(const SceneObject& object) {
    std::optional<UiPlacement> placed = UiPlacement::of(object);
    if (!placed) return std::nullopt;
    return placed->screenCentre();
}

std::vector<UiEventSystem::Capture>::iterator UiEventSystem::findCapture(int pointerId) {
    return std::find_if(captures_.begin(), captures_.end(),
                        [&](const Capture& c) { return c.pointerId == pointerId; });
}

UiPointerHandler* UiEventSystem::holderOf(int pointerId) const {
    for (const Capture& c : captures_)
        if (c.pointerId == pointerId) return c.handler.get();
    return nullptr;
}

void UiEventSystem::checkOrder(Engine& engine) {
    if (orderChecked_) return;
    orderChecked_ = true;
    const Input* input = engine.find<Input>();
    if (!input) return;
    const std::vector<FrameHooks*>& hooks = engine.services().hooks();
    auto self = std::find(hooks.begin(), hooks.end(), static_cast<FrameHooks*>(this));
    auto reader = std::find(hooks.begin(), hooks.end(), static_cast<const FrameHooks*>(input));
    if (self < reader)
        engine.log().error(
            "UiEventSystem was added to the engine's services before Input; add it after Input, "
            "or presses and releases reach the UI late or not at all");
}

std::vector<UiEventSystem::Sample> UiEventSystem::gather(Engine& engine) {
    std::vector<Sample> samples;
    if (const Input* input = engine.find<Input>())
        for (const Pointer& p : input->pointers())
            samples.push_back(
                {p.id, p.position, p.pressPosition, p.down, p.pressedThisFrame, p.releasedThisFrame});

    // With no queued move this repeats the last state, so a held scripted pointer keeps its
    // capture between moves. For clickAt, the first frame yields down and pressed, and the next
    // yields released with down false.
    Sample scripted{kScriptedPointer, scriptedPosition_, scriptedPosition_, scriptedDown_, false, false};
    if (!scripted_.empty()) {
        ScriptedMove move = scripted_.front();
        scripted_.pop_front();
        bool down = move.kind == ScriptedMove::Kind::Move ? scriptedDown_ : move.kind == ScriptedMove::Kind::Press;
        scripted.position = move.position;
        scripted.pressPosition = move.kind == ScriptedMove::Kind::Press ? move.position : scriptedPosition_;
        scripted.pressed = move.kind == ScriptedMove::Kind::Press;
        // Compared with the old scriptedDown_, which the next line overwrites; a release while the
        // pointer is already up therefore counts as nothing.
        scripted.released = !down && scriptedDown_;
        scripted.down = scriptedDown_ = down;
        scriptedPosition_ = move.position;
    }
    // A pointer that is up gives no sample, so moving it then only updates scriptedPosition_.
    if (scripted.down || scripted.released) samples.push_back(scripted);
    return samples;
}

void UiEventSystem::dropStale(const std::vector<Sample>& samples) {
    std::erase_if(outsideUi_, [&](int id) {
        return std::none_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.id == id && (s.down || s.released); });
    });
    // A holder that went away has already let go (see UiPointerHandler::OnDisable); one that stopped
    // being interactable, or whose pointer vanished without a release, is let go of here.
    for (std::size_t i = 0; i < captures_.size();) {
        // A copy, because the erase below would leave a reference pointing at another capture or
        // past the end.
        Capture capture = captures_[i];
        UiPointerHandler* handler = capture.handler.get();
        auto sample = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) {
            return s.id == capture.pointerId && (s.down || s.released);
        });
        bool keep =
            handler && handler->isActiveAndEnabled() && handler->interactable && sample != samples.end();
        if (keep) {
            ++i;
            continue;
        }
        // Removed before letGo, so code run from there no longer finds this widget through
        // holderOf. The index stays put because the next capture slides into this slot.
        captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
        if (handler) handler->letGo(capture.pointerId);
    }
}

bool UiEventSystem::pressedOutsideUi(int pointerId) const {
    return std::find(outsideUi_.begin(), outsideUi_.end(), pointerId) != outsideUi_.end();
}

void UiEventSystem::route(Engine& engine, const Sample& sample) {
    if (sample.pressed) {
        // A press for a pointer still held means its release never reached us.
        if (auto stale = findCapture(sample.id); stale != captures_.end()) {
            // Copied out first, since the erase invalidates the iterator.
            Handle<UiPointerHandler> previous = stale->handler;
            captures_.erase(stale);
            if (previous) previous->letGo(sample.id);
        }
        // Done before the shield check, so a covered press does not leave the id listed from an
        // earlier one.
        std::erase(outsideUi_, sample.id);
        // A press an ad covers belongs to the ad: neither a widget nor the world below gets it.
        if (shield_ && shield_(sample.pressPosition)) return;
        SceneObject* hit = UiTree::raycast(engine, sample.pressPosition);
        // A hit on an element without a handler is neither captured nor listed, so a plain panel
        // still keeps the press from the world below.
        if (!hit) outsideUi_.push_back(sample.id);
        UiPointerHandler* handler = UiTree::handlerFor(hit);
        if (handler && handler->pointerDown(sample.id, sample.pressPosition))
            captures_.push_back({sample.id, Handle<UiPointerHandler>(handler)});
    }
    if (sample.released) std::erase(outsideUi_, sample.id);
    // A press falls through to here, so a tap that was pressed and released within one frame gets
    // its down, move and up in this single call.
    auto capture = findCapture(sample.id);
    if (capture == captures_.end()) return;
    Handle<UiPointerHandler> holder = capture->handler;
    // Given up before the callbacks, so holderOf reports the pointer as free while they run.
    if (sample.released) captures_.erase(capture);
    // The callbacks below may deactivate or destroy the holder; the handle notices.
    if (holder) holder->pointerMoved(sample.id, sample.position);
    if (sample.released && holder) {
        // Raycast again at the release point: the release is over the widget only if the topmost
        // element there leads to the same handler.
        bool over = UiTree::handlerFor(UiTree::raycast(engine, sample.position)) == holder.get();
        holder->pointerUp(sample.id, sample.position, over);
    }
}

void UiEventSystem::frameBegin(Engine& engine) {
    checkOrder(engine);
    // Gathered before any callback runs, so a scripted move queued by a handler waits for a later
    // frame.
    std::vector<Sample> samples = gather(engine);
    // Comes before routing, so a widget that was disabled or made non-interactable since the last
    // frame is let go of and gets no further move or release.
    dropStale(samples);
    for (const Sample& sample : samples) route(engine, sample);
}

}  // namespace engine
