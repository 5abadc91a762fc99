#pragma once

#include <memory>
#include <vector>

#include "platform/core/ComponentIndex.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Handle.h"
#include "platform/core/ListenerErrors.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Services.h"
#include "platform/core/StaticValues.h"
#include "platform/core/TagIndex.h"
#include "platform/core/Time.h"
#include "platform/core/WalkBuffers.h"

namespace engine {

class Component;

/// One running game: clock, scenes, scheduled work, subsystems. Frame order:
/// main-thread work and platform events -> Start of new components -> fixed steps (FixedUpdate, then
/// each subsystem's step, e.g. physics and its callbacks) -> Update -> delayed calls -> routines ->
/// LateUpdate -> render -> deferred destroys -> deferred scene load.
class Engine {
public:
    explicit Engine(Log& log);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() const { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Services& services() { return services_; }
    StaticValues& statics() { return statics_; }
    ObjectTemplates& templates() { return templates_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    RoutineRunner& routines() { return routines_; }
    WalkBuffers& walkBuffers() { return walkBuffers_; }
    ComponentIndex& components() { return components_; }
    TagIndex& tags() { return tags_; }

    template <class T>
    T& get() const {
        return services_.get<T>();
    }
    template <class T>
    T* find() const {
        return services_.find<T>();
    }

    /// Runs one frame that took `realSeconds` of real time (headless: a fixed 1/60).
    void runFrame(double realSeconds);
    /// Loads a scene right away (start-up, the console's `load`), without running a frame. Asked for
    /// from inside a frame or a load (a callback), it waits for the end of the frame like
    /// SceneManager::requestLoad, with a log line: unloading there would free the caller's scene.
    bool loadSceneNow(int buildIndex);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Called by the lifecycle when a component becomes live before it has started.
    void queueStart(Component& component);

private:
    void runStarts();
    void runFixedSteps();
    void runFrameHook(FrameHook hook, const char* name, void (Component::*method)());

    Log& log_;
    ListenerErrors::Scope listenerErrors_;
    Time time_;
    Services services_;
    StaticValues statics_;
    ObjectTemplates templates_;
    MainThreadQueue mainThread_;
    DelayedCalls delayedCalls_;
    RoutineRunner routines_{time_};
    WalkBuffers walkBuffers_;  // before the scenes, whose teardown walks
    TagIndex tags_;            // before the scenes, whose objects leave it as they go
    std::unique_ptr<SceneManager> scenes_;
    ComponentIndex components_{*scenes_};
    std::vector<Handle<Component>> pendingStarts_;
    int callbacksRunning_ = 0;  // frames and immediate loads in progress
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
};

}  // namespace engine
