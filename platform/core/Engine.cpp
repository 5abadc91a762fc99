#include "platform/core/Engine.h"

#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextFormat.h"

namespace engine {

namespace {
// Fixed steps a single frame may run; a long stall slows the game down instead of freezing it.
constexpr int kMaxFixedStepsPerFrame = 24;
}  // namespace

Engine::Engine(Log& log) : log_(log), listenerErrors_(log), scenes_(std::make_unique<SceneManager>(*this)) {
    statics_.add("timescale", [this] { return fixedDecimals(time_.timeScale()); });
    statics_.add("scene", [this] {
        Scene* s = scenes_->current();
        return s ? std::to_string(s->buildIndex()) + " " + s->name() : std::string("none");
    });
}

Engine::~Engine() {
    // Scenes go first, while every subsystem their components use still exists.
    scenes_.reset();
}

void Engine::queueStart(Component& component) { pendingStarts_.emplace_back(component); }

namespace {
/// Marks a stretch in which engine callbacks run.
class CallbacksRunning {
public:
    explicit CallbacksRunning(int& depth) : depth_(depth) { ++depth_; }
    ~CallbacksRunning() { --depth_; }
    CallbacksRunning(const CallbacksRunning&) = delete;
    CallbacksRunning& operator=(const CallbacksRunning&) = delete;

private:
    int& depth_;
};
}  // namespace

bool Engine::loadSceneNow(int buildIndex) {
    if (!scenes_->requestLoad(buildIndex)) return false;
    if (callbacksRunning_ > 0) {
        log_.warn("loadSceneNow(" + std::to_string(buildIndex) +
                  ") during a frame: the load waits for the end of the frame (as requestLoad does)");
        return true;
    }
    CallbacksRunning running(callbacksRunning_);
    scenes_->flushDestroys();
    scenes_->flushLoad();
    return true;
}

void Engine::runStarts() {
    // A component made live by another's Start joins this same phase.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        guardedCall(log_, c, "Start", [&] { c->Start(); });
    }
    pendingStarts_.clear();
}

void Engine::runFrameHook(FrameHook hook, const char* name, void (Component::*method)()) {
    // The list as the phase began: objects made on the way wait for the next phase, objects moved or
    // destroyed on the way are met once or not at all. Live implies its object is active.
    ComponentIndex::View list = components_.withHook(hook);
    for (const ComponentIndex::Entry& entry : list) {
        Component* c = entry.get();
        if (c && c->live_ && c->started_) guardedCall(log_, c, name, [&] { (c->*method)(); });
    }
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (fixedAccumulator_ + Time::kTimeEpsilon >= Time::kFixedStep && steps < kMaxFixedStepsPerFrame) {
        runFrameHook(FrameHook::FixedUpdate, "FixedUpdate", &Component::FixedUpdate);
        for (FrameHooks* hooks : services_.hooks()) hooks->fixedStep(*this, Time::kFixedStep);
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
}

void Engine::runFrame(double realSeconds) {
    CallbacksRunning running(callbacksRunning_);
    time_.beginFrame(realSeconds);
    mainThread_.drain(log_);
    for (FrameHooks* hooks : services_.hooks()) hooks->frameBegin(*this);
    runStarts();
    runFixedSteps();
    runFrameHook(FrameHook::Update, "Update", &Component::Update);
    delayedCalls_.runDue(time_.time(), log_);
    routines_.runDue(log_);
    runFrameHook(FrameHook::LateUpdate, "LateUpdate", &Component::LateUpdate);
    for (FrameHooks* hooks : services_.hooks()) hooks->render(*this);
    scenes_->flushDestroys();
    scenes_->flushLoad();
    for (FrameHooks* hooks : services_.hooks()) hooks->frameEnd(*this);
    // One write of the frame's lines, rather than a system call for each.
    log_.flush();
}

SceneObject* findObjectByPath(Engine& engine, const std::string& path) { return engine.scenes().findPath(path); }

}  // namespace engine
