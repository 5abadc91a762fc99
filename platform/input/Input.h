#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/FrameHooks.h"
#include "platform/input/Key.h"

namespace engine {

/// One finger or the mouse. Positions are in screen pixels, origin top-left.
struct Pointer {
    int id = 0;                 ///< mouse: 0; touch: 1 + finger index
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

/// Input state for one frame. Backends (window, headless console) feed events; events are applied at the
/// start of the next frame so that every component of a frame sees the same state, and "this frame"
/// edges last exactly one frame.
class Input : public FrameHooks {
public:
    // --- Feeding (backends, the console). Thread: main only.
    void keyEvent(Key key, bool down);
    void pointerEvent(int id, glm::vec2 position, bool down);
    void pointerMove(int id, glm::vec2 position);
    /// A gamepad's axis in -1..1 (0 left stick x, 1 left stick y, 2 right trigger, 3 left trigger).
    void gamepadAxis(int axis, float value);
    void gamepadButton(int button, bool down);
    /// Device acceleration in g (x right, y up, z out of the screen); a phone held flat reads (0, 0, -1).
    /// Once a sensor has reported, the desktop's tilt keys (Z, X) no longer stand in for it.
    void setAcceleration(glm::vec3 g) {
        acceleration_ = g;
        sensorPresent_ = true;
    }
    /// How far the tilt keys lean the simulated device, in g, and how fast they get there (g per second).
    static constexpr float kKeyTiltMax = 0.7f;
    static constexpr float kKeyTiltRate = 2.0f;

    // --- Reading (components).
    bool keyHeld(Key key) const { return held_[index(key)]; }
    bool keyPressed(Key key) const { return pressed_[index(key)]; }
    /// The back key went down this frame (Escape or the Android back key).
    bool backPressed() const { return keyPressed(Key::Escape) || keyPressed(Key::AndroidBack); }
    float gamepadAxisValue(int axis) const;
    bool gamepadButtonHeld(int button) const;
    glm::vec3 acceleration() const { return acceleration_; }

    /// A named axis in -1..1. "Horizontal": an override (console `axis`), else the sum of the keys
    /// (Left/A, Right/D), the gamepad's left stick and every registered source, clamped.
    float axis(std::string_view name) const;
    void setAxisOverride(std::string name, std::optional<float> value);
    /// The axes that something feeds: the two built in ("Horizontal", "Vertical"), every name a source
    /// was added for and every one held by an override, sorted.
    std::vector<std::string> axisNames() const;
    /// Adds a contributor to a named axis (the player's steering wheel on a touch screen).
    void addAxisSource(std::string name, const void* owner, std::function<float()> source);
    void removeAxisSources(const void* owner);

    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;

    void frameBegin(Engine& engine) override;
    void frameEnd(Engine& engine) override;

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    struct Event {
        enum class Kind { Key, PointerDown, PointerUp, PointerMove } kind;
        Key key = Key::Count;
        bool down = false;
        int pointerId = 0;
        glm::vec2 position{0.0f};
    };
    struct AxisSource {
        std::string axis;
        const void* owner;
        std::function<float()> read;
    };
    void apply(const Event& event);
    void leanWithKeys(double realSeconds);

    std::vector<Event> queued_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
    std::vector<Pointer> pointers_;
    std::array<float, 8> gamepadAxes_{};
    std::array<bool, 32> gamepadButtons_{};
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    bool sensorPresent_ = false;
    std::map<std::string, float, std::less<>> overrides_;
    std::vector<AxisSource> sources_;
};

}  // namespace engine
