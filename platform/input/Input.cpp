/*
 * Turns queued key and pointer events into per-frame state and merges keys, gamepad and registered
 * sources into named axes. Key and pointer calls only append to queued_; frameBegin applies them
 * in arrival order and frameEnd clears the one-frame flags, so those flags have to be read between
 * the two. Gamepad values and axis overrides skip the queue and count at once.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

void Input::keyEvent(Key key, bool down) { queued_.push_back({Event::Kind::Key, key, down, 0, {}}); }

void Input::pointerEvent(int id, glm::vec2 position, bool down) {
    queued_.push_back({down ? Event::Kind::PointerDown : Event::Kind::PointerUp, Key::Count, down, id, position});
}

void Input::pointerMove(int id, glm::vec2 position) {
    queued_.push_back({Event::Kind::PointerMove, Key::Count, false, id, position});
}

// An axis number outside the array is ignored here and reads as 0 in gamepadAxisValue.
void Input::gamepadAxis(int axis, float value) {
    if (axis >= 0 && axis < static_cast<int>(gamepadAxes_.size()))
        gamepadAxes_[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::gamepadButton(int button, bool down) {
    if (button >= 0 && button < static_cast<int>(gamepadButtons_.size()))
        gamepadButtons_[static_cast<std::size_t>(button)] = down;
}

float Input::gamepadAxisValue(int axis) const {
    return axis >= 0 && axis < static_cast<int>(gamepadAxes_.size()) ? gamepadAxes_[static_cast<std::size_t>(axis)]
                                                                      : 0.0f;
}

bool Input::gamepadButtonHeld(int button) const {
    return button >= 0 && button < static_cast<int>(gamepadButtons_.size()) &&
           gamepadButtons_[static_cast<std::size_t>(button)];
}

float Input::axis(std::string_view name) const {
    // An override replaces the whole sum, even when it is 0, and the sources are then not called.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    float value = 0.0f;
    if (name == "Horizontal") {
        if (keyHeld(Key::Left) || keyHeld(Key::A)) value -= 1.0f;
        if (keyHeld(Key::Right) || keyHeld(Key::D)) value += 1.0f;
        value += gamepadAxisValue(0);
    } else if (name == "Vertical") {
        if (keyHeld(Key::Down) || keyHeld(Key::S)) value -= 1.0f;
        if (keyHeld(Key::Up) || keyHeld(Key::W)) value += 1.0f;
        // The stick's y is subtracted, so a reading of -1 counts as +1, the same as Up.
        value -= gamepadAxisValue(1);
    }
    for (const auto& source : sources_)
        if (source.axis == name) value += source.read();
    // D held with the stick at 0.5 sums to 1.5 and returns 1; A and D together cancel out to 0.
    return std::clamp(value, -1.0f, 1.0f);
}

// An empty value removes the override, so keys, stick and sources count again.
void Input::setAxisOverride(std::string name, std::optional<float> value) {
    if (value)
        overrides_[std::move(name)] = std::clamp(*value, -1.0f, 1.0f);
    else
        overrides_.erase(name);
}

std::vector<std::string> Input::axisNames() const {
    std::vector<std::string> names{"Horizontal", "Vertical"};
    for (const auto& source : sources_) names.push_back(source.axis);
    for (const auto& [name, value] : overrides_) names.push_back(name);
    // unique only drops neighbouring duplicates, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void Input::addAxisSource(std::string name, const void* owner, std::function<float()> source) {
    sources_.push_back({std::move(name), owner, std::move(source)});
}

void Input::removeAxisSources(const void* owner) {
    // The owner pointer is only compared, never followed, and its sources go from every axis at
    // once.
    std::erase_if(sources_, [owner](const AxisSource& s) { return s.owner == owner; });
}

// The result points into pointers_, so don't keep it across frames: a new press can reallocate the
// vector and frameEnd can erase from it.
const Pointer* Input::pointer(int id) const {
    for (const auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Key:
            // A repeated down event for a held key is no new press. A key that goes down and up
            // within one batch still reads as pressed, though no longer held.
            if (event.down && !held_[index(event.key)]) pressed_[index(event.key)] = true;
            held_[index(event.key)] = event.down;
            break;
        case Event::Kind::PointerDown: {
            auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](auto& p) { return p.id == event.pointerId; });
            // An id that still has an entry, such as a mouse pressed before, reuses it, so ids
            // stay unique.
            if (it == pointers_.end()) {
                pointers_.push_back({});
                it = pointers_.end() - 1;
            }
            *it = {event.pointerId, event.position, event.position, true, true, false};
            break;
        }
        case Event::Kind::PointerUp:
        case Event::Kind::PointerMove:
            // An id without an entry is ignored, since only PointerDown creates one.
            for (auto& p : pointers_) {
                if (p.id != event.pointerId) continue;
                p.position = event.position;
                // Without a press before it, an up event moves the pointer but sets no release
                // flag.
                if (event.kind == Event::Kind::PointerUp && p.down) {
                    p.down = false;
                    p.releasedThisFrame = true;
                }
            }
            break;
    }
}

void Input::leanWithKeys(double realSeconds) {
    float target = 0.0f;
    if (keyHeld(Key::Z)) target -= kKeyTiltMax;
    if (keyHeld(Key::X)) target += kKeyTiltMax;
    float step = kKeyTiltRate * static_cast<float>(realSeconds);
    // Moves towards the target without overshooting: a frame of 0.02 s allows 0.04, so a full lean
    // of 0.7 takes about 0.35 s. With neither or both keys held it returns to 0.
    acceleration_.x += std::clamp(target - acceleration_.x, -step, step);
}

void Input::frameBegin(Engine& engine) {
    std::vector<Event> events;
    events.swap(queued_);
    for (const auto& event : events) apply(event);
    // Comes after the events so that the lean follows this frame's keys.
    if (!sensorPresent_) leanWithKeys(engine.time().unscaledDeltaTime());
}

void Input::frameEnd(Engine&) {
    pressed_.fill(false);
    // A pointer released this frame stays readable for this frame only; a mouse that is merely
    // hovering is kept for its position.
    std::erase_if(pointers_, [](const Pointer& p) { return p.releasedThisFrame && p.id != 0; });
    for (auto& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = false;
}

}  // namespace engine
