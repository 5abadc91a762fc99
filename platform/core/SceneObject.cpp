/*
 * Keeps the tree of scene objects, where a node is owned by its parent's child list or, without a
 * parent, by its scene's root list. A move takes the owning pointer out with detach, points the
 * whole subtree at the target scene, pushes the pointer onto the new list and restores the world
 * pose. Active state is computed on demand, so changes compare it before and after and call
 * Lifecycle only when it differs. Destruction is merely queued here; SceneManager tears down and
 * detaches later.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

namespace engine {

// Nothing goes into the tag index here, since a new object wears the default tag, which the index
// ignores.
SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    engine().components().invalidate();
}

// The index holds raw pointers, so the object must leave it before its storage goes.
SceneObject::~SceneObject() {
    engine().components().invalidate();
    engine().tags().remove(tag_, *this);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    TagIndex& tags = engine().tags();
    // Removal searches by the old tag, so it has to run before tag_ is overwritten.
    tags.remove(tag_, *this);
    tag_ = std::move(tag);
    tags.add(tag_, *this);
}

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::activeInHierarchy() const {
    // An object in teardown counts as inactive, and so does its whole subtree, because descendants
    // ask upwards through here.
    if (!activeSelf_ || tearingDown_) return false;
    return parent_ ? parent_->activeInHierarchy() : scene_->live();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes: both answers are false and no refresh runs.
    if (activeInHierarchy() != before) Lifecycle::refreshTree(*this);
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* at = this;
    // For "HUD/Pause" the first pass finds "HUD" and leaves "Pause"; the second finds no slash,
    // takes the rest and ends the loop. An empty path answers this object itself.
    while (!path.empty() && at) {
        auto slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    // Reached only while no list holds the object, as between detach and the push of a move.
    return list.size();
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

SceneObject& SceneObject::createChild(std::string name, bool active) {
    auto owned = std::make_unique<SceneObject>(std::move(name), *scene_);
    SceneObject& created = *owned;
    created.parent_ = this;
    created.activeSelf_ = active;
    children_.push_back(std::move(owned));
    return created;
}

// The caller receives ownership, and dropping the result deletes the subtree. The object must be
// in its list, as the search result is used unchecked. scene_ is left as it was, which setParent
// relies on.
std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    engine().components().invalidate();
    return owned;
}

void SceneObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

bool SceneObject::beingTornDown() const {
    for (const SceneObject* at = this; at; at = at->parent_)
        if (at->tearingDown_) return true;
    return false;
}

void SceneObject::refuseMoveWhileTornDown(const SceneObject* newParent) const {
    // The teardown walks the subtree it started with; nothing may leave or join it on the way.
    if (beingTornDown() || (newParent && newParent->beingTornDown()))
        throw std::logic_error("cannot move '" + path() + "' into or out of an object being destroyed");
}

void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_) return;
    refuseMoveWhileTornDown(newParent);
    // The walk starts at newParent itself, so parenting an object to itself is refused too. A
    // cycle would cut the subtree off from its scene and make upward walks endless.
    for (const SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("cannot parent '" + path() + "' under its own descendant");
    // Pose and active state depend on the old parent, so they are read before detach clears it.
    glm::vec3 worldPosition = transform_.position();
    glm::quat worldRotation = transform_.rotation();
    bool before = activeInHierarchy();

    std::unique_ptr<SceneObject> owned = detach();
    Scene& target = newParent ? *newParent->scene_ : *scene_;
    setSceneRecursive(target);
    parent_ = newParent;
    (newParent ? newParent->children_ : target.roots_).push_back(std::move(owned));

    // Setting the pose again marks every world value kept below here stale, so none made under the old
    // parent outlives the move.
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    if (activeInHierarchy() != before) Lifecycle::refreshTree(*this);
}

void SceneObject::moveToScene(Scene& target) {
    // A child already in the target scene passes this test and becomes a root there.
    if (scene_ == &target && !parent_) return;
    refuseMoveWhileTornDown(nullptr);
    bool before = activeInHierarchy();
    glm::vec3 worldPosition = transform_.position();
    glm::quat worldRotation = transform_.rotation();
    std::unique_ptr<SceneObject> owned = detach();
    setSceneRecursive(target);
    target.roots_.push_back(std::move(owned));
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    if (activeInHierarchy() != before) Lifecycle::refreshTree(*this);
}

// The reference points into lookups_, so a lookup of a new type may invalidate it;
// forEachComponent keeps a copy for that reason.
const SceneObject::TypeLookup& SceneObject::lookUp(std::size_t slot, bool (*isA)(const Component&)) const {
    TypeLookup* found = nullptr;
    for (TypeLookup& lookup : lookups_)
        if (lookup.slot == slot) found = &lookup;
    if (!found) found = &lookups_.emplace_back(TypeLookup{slot, 0, 0, 0});
    // A count that differs means components were added since the scan. If two of two matched, the
    // run is 0 to 2; after a third match is added, the new run is 2 to 5.
    if (found->scanned != components_.size()) {
        // A fresh run at the end: one being read by forEachComponent stays as it was.
        found->begin = static_cast<std::uint32_t>(lookupMatches_.size());
        for (const auto& c : components_)
            if (isA(*c)) lookupMatches_.push_back(c.get());
        found->end = static_cast<std::uint32_t>(lookupMatches_.size());
        found->scanned = components_.size();
    }
    return *found;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move below empties the pointer.
    Component& added = *component;
    components_.push_back(std::move(component));
    engine().components().invalidate();
    Lifecycle::refresh(added);
}

void SceneObject::destroy() {
    // A second call in the same frame must not queue the object again.
    if (destroyPending_ || expired()) return;
    destroyPending_ = true;
    engine().scenes().destroyLater(*this);
}

}  // namespace engine
