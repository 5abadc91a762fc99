#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TreeWalk.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unload(); }

SceneObject& Scene::createObject(std::string name, bool active) {
    auto owned = std::make_unique<SceneObject>(std::move(name), *this);
    SceneObject& created = *owned;
    created.activeSelf_ = active;
    roots_.push_back(std::move(owned));
    return created;
}

SceneObject* Scene::root(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }

SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::findPath(std::string_view path) const {
    auto slash = path.find('/');
    SceneObject* top = findRoot(path.substr(0, slash));
    if (!top || slash == std::string_view::npos) return top;
    return top->findPath(path.substr(slash + 1));
}

namespace {
/// Brings every component of an object in line with whether it is live now.
constexpr auto refreshEach = [](SceneObject& object) {
    Lifecycle::refreshComponents(object);
    return true;
};
}  // namespace

void Scene::walk(FunctionRef<bool(SceneObject&)> visit) const {
    TreeWalk walk(engine_.walkBuffers());
    walk.add(*this);
    walk.run(visit);
}

// A search runs no hook, so it needs no snapshot: a plain pre-order descent that skips inactive subtrees.
SceneObject* Scene::findActiveWithTag(SceneObject& object, std::string_view tag) {
    if (!object.activeSelf_ || object.tearingDown_) return nullptr;
    if (object.compareTag(tag)) return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (SceneObject* found = findActiveWithTag(*object.child(i), tag)) return found;
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    if (!live_) return nullptr;
    for (const auto& root : roots_)
        if (SceneObject* found = findActiveWithTag(*root, tag)) return found;
    return nullptr;
}

void Scene::activate() {
    if (live_) return;
    live_ = true;
    walk(refreshEach);
}

void Scene::unload() {
    // OnDisable reaches the whole scene before any OnDestroy runs.
    live_ = false;
    walk(refreshEach);
    // Only what is still ours (an OnDisable may have kept its object across loads), and again until no
    // root is left alive: an OnDestroy may have made another object a root.
    for (bool toreDown = true; toreDown;) {
        toreDown = false;
        walk([&](SceneObject& object) {
            if (&object.scene() == this && !object.parent()) {
                Lifecycle::tearDown(object);
                toreDown = true;
            }
            return false;
        });
    }
    roots_.clear();
}

}  // namespace engine
