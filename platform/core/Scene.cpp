#include "platform/core/Scene.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"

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
bool walkTree(SceneObject& object, const std::function<bool(SceneObject&)>& visit) {
    if (!visit(object)) return true;
    for (std::size_t i = 0; i < object.childCount(); ++i) walkTree(*object.child(i), visit);
    return true;
}
}  // namespace

void Scene::walk(const std::function<bool(SceneObject&)>& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) walkTree(*roots_[i], visit);
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    walk([&](SceneObject& o) {
        if (found || !o.activeInHierarchy()) return false;
        if (o.compareTag(tag)) found = &o;
        return !found;
    });
    return found;
}

void Scene::activate() {
    if (live_) return;
    live_ = true;
    for (std::size_t i = 0; i < roots_.size(); ++i) Lifecycle::refreshTree(*roots_[i]);
}

void Scene::unload() {
    // OnDisable reaches the whole scene before any OnDestroy runs.
    live_ = false;
    for (std::size_t i = 0; i < roots_.size(); ++i) Lifecycle::refreshTree(*roots_[i]);
    for (std::size_t i = 0; i < roots_.size(); ++i) Lifecycle::tearDown(*roots_[i]);
    roots_.clear();
}

}  // namespace engine
