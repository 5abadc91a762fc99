#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/FrameHooks.h"
#include "platform/core/Handle.h"

namespace engine {

class Engine;
class SceneObject;
class UiPointerHandler;

/// Routes pointers to widgets at the start of each frame. A press goes to the topmost raycast target
/// under it (see UiTree) and from there to the nearest pointer handler at or above it; that handler keeps
/// the pointer until it is released. Each pointer is routed on its own, so two fingers hold two buttons.
///
/// Frame order: it reads the pointers Input applied in this frame's `frameBegin`, so it must be added
/// to the engine's Services AFTER Input. Added before, it would see every press and release one frame
/// late and miss those Input clears at the frame's end; the first frame logs an error when it finds
/// itself ahead of Input.
///
/// A scripted pointer (the console's `click PATH` and `drag`) takes part like a finger: `pressAt`,
/// `moveTo` and `releaseAt` queue its moves, and each frame applies at most one, so a press, its moves
/// and its release land in separate frames.
class UiEventSystem : public FrameHooks {
public:
    /// The scripted pointer's id; the mouse is 0 and fingers 1 and up.
    static constexpr int kScriptedPointer = -1;

    void frameBegin(Engine& engine) override;

    void pressAt(glm::vec2 screenPoint);
    void releaseAt(glm::vec2 screenPoint);
    /// Moves the scripted pointer while it is held (a drag); a move while it is up only changes where it is.
    void moveTo(glm::vec2 screenPoint);
    /// Press in the next frame, release in the one after.
    void clickAt(glm::vec2 screenPoint);

    /// The centre of an object's UI rectangle in screen pixels; none when no canvas is above it.
    static std::optional<glm::vec2> centreOf(const SceneObject& object);
    /// The widget holding a pointer now; nullptr when none does.
    UiPointerHandler* holderOf(int pointerId) const;
    /// Whether a pointer is held down after a press that touched no UI element at all (the world under
    /// the UI is free to take it: a camera's drag, say). False once it is released.
    bool pressedOutsideUi(int pointerId) const;
    /// An overlay drawn over every canvas (the ad layer) that takes the presses it covers: no widget
    /// below gets them. Empty: none.
    void setPressShield(std::function<bool(glm::vec2)> covers) { shield_ = std::move(covers); }

private:
    struct Sample {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool down = false;
        bool pressed = false;
        bool released = false;
    };
    struct Capture {
        int pointerId;
        Handle<UiPointerHandler> handler;
    };
    struct ScriptedMove {
        enum class Kind { Press, Move, Release } kind;
        glm::vec2 position;
    };

    void checkOrder(Engine& engine);
    std::vector<Sample> gather(Engine& engine);
    void dropStale(const std::vector<Sample>& samples);
    void route(Engine& engine, const Sample& sample);
    std::vector<Capture>::iterator findCapture(int pointerId);

    std::vector<Capture> captures_;
    std::vector<int> outsideUi_;  // pointers held since a press on no UI element
    std::deque<ScriptedMove> scripted_;
    bool scriptedDown_ = false;
    glm::vec2 scriptedPosition_{0.0f};
    bool orderChecked_ = false;
    std::function<bool(glm::vec2)> shield_;
};

}  // namespace engine
