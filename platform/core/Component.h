#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FrameHook.h"
#include "platform/core/Handle.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Routine.h"
#include "platform/core/Trackable.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

/// `key=value` pairs a component adds to the console's `get` line, in order.
using InspectFields = std::vector<std::pair<std::string, std::string>>;

/// Behaviour attached to a scene object. The engine calls the hooks below; see Lifecycle for the rules.
/// Physics hooks reach a component whether or not it is enabled, as long as its object is active.
class Component : public Trackable {
public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    /// False only while a component is being made, before its object takes it.
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    /// Whether the engine calls `hook` on this component each frame (only where the class overrides it).
    bool overrides(FrameHook hook) const { return (frameHooks_ & static_cast<FrameHookSet>(hook)) != 0; }

    /// Class name for logs and the console.
    std::string typeName() const;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}
    virtual void OnTriggerExit(SceneObject& /*other*/) {}
    virtual void OnCollisionEnter(SceneObject& /*other*/) {}

    /// Fields for the console's `get`; the default adds none.
    virtual void inspect(InspectFields& /*out*/) const {}

    // Delayed calls of this component's own bound operations, in game time.
    void invoke(std::string_view method, double delaySeconds);
    void invokeRepeating(std::string_view method, double delaySeconds, double repeatSeconds);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking() const;
    bool isInvoking(std::string_view method) const;

    // Timed routines; they stop when the object becomes inactive or is destroyed.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    const MethodTable& methods() const { return methods_; }
    /// Calls a bound operation with text arguments (buttons, the console); throws BadArgument.
    void call(std::string_view method, const TextArgs& args = {});

protected:
    Component() = default;

    /// Makes a public operation reachable by name (buttons, delayed calls, the console).
    template <class C, class... Params>
    void bind(std::string name, void (C::*method)(Params...)) {
        C* self = static_cast<C*>(this);
        methods_.add(std::move(name), [self, method](const TextArgs& args, Engine& engine) {
            applyTextArgs<std::remove_cvref_t<Params>...>(
                args, engine, [&](auto&&... values) { (self->*method)(std::forward<decltype(values)>(values)...); });
        });
    }

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class Engine;

    SceneObject* object_ = nullptr;
    MethodTable methods_;
    FrameHookSet frameHooks_ = kEveryFrameHook;
    bool enabled_ = true;
    bool live_ = false;  // enabled, object active in the hierarchy, OnEnable called
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
