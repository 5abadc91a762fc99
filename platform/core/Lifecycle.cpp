#include "platform/core/Lifecycle.h"

#include "platform/core/CallbackGuard.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TreeWalk.h"

namespace engine {

namespace {
bool objectLive(const SceneObject& object) { return !object.expired() && object.activeInHierarchy(); }
}  // namespace

void Lifecycle::refresh(Component& c) {
    SceneObject& object = *c.object_;
    Log& log = object.engine().log();
    if (c.destroyed_) return;

    if (!objectLive(object)) {
        // Routines belong to the object being in play; delayed calls do not.
        object.engine().routines().stop(c);
        if (c.live_) {
            c.live_ = false;
            guardedCall(log, &c, "OnDisable", [&] { c.OnDisable(); });
        }
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        guardedCall(log, &c, "Awake", [&] { c.Awake(); });
        if (c.destroyed_ || !objectLive(object)) return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        guardedCall(log, &c, "OnEnable", [&] { c.OnEnable(); });
        if (c.live_ && !c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            object.engine().queueStart(c);
        }
    } else if (!c.enabled_ && c.live_) {
        c.live_ = false;
        guardedCall(log, &c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Lifecycle::refreshComponents(SceneObject& object) {
    Handle<SceneObject> self(object);
    // Indices, not iterators: a hook may add components while we go.
    for (std::size_t i = 0; i < object.components_.size() && self; ++i) refresh(*object.components_[i]);
}

void Lifecycle::refreshTree(SceneObject& object) {
    TreeWalk walk(object.engine().walkBuffers());
    walk.add(object);
    walk.run([](SceneObject& each) {
        refreshComponents(each);
        return true;
    });
}

void Lifecycle::tearDown(SceneObject& object) {
    object.tearingDown_ = true;
    refreshTree(object);
    destroyComponents(object);
}

void Lifecycle::destroyComponents(SceneObject& object) {
    Engine& engine = object.engine();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        if (c.awoken_) guardedCall(engine.log(), &c, "OnDestroy", [&] { c.OnDestroy(); });
        engine.delayedCalls().cancel(c);
        engine.routines().stop(c);
        c.expire();
    }
    // Indices are safe here: nothing moves into or out of a subtree being torn down (see setParent), and
    // children made by an OnDestroy are appended and go with it.
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        object.children_[i]->tearingDown_ = true;
        destroyComponents(*object.children_[i]);
    }
    object.expire();
}

}  // namespace engine
