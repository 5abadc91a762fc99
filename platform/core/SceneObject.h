#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentTypeSlot.h"
#include "platform/core/Handle.h"
#include "platform/core/Trackable.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;
class Scene;

/// A node of a scene: name, tag, own active flag, ordered children, a transform and ordered components.
/// Active in the hierarchy when it and all its ancestors are active and its scene is live.
class SceneObject : public Trackable {
public:
    SceneObject(std::string name, Scene& scene);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Activation calls Awake (first time) and OnEnable over this subtree in pre-order; deactivation
    /// calls OnDisable in the same order.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;
    /// Descendant by a relative path "a/b/c"; nullptr when any step is missing.
    SceneObject* findPath(std::string_view path) const;
    /// Index among the parent's children (or the scene's roots).
    std::size_t siblingIndex() const;
    /// "Root/Child/Grandchild".
    std::string path() const;

    /// A new child at the end of the children; active unless told otherwise.
    SceneObject& createChild(std::string name, bool active = true);
    /// Moves this object under `newParent` (nullptr: a root of its scene), keeping its world pose.
    /// Throws std::logic_error when either side is being destroyed.
    void setParent(SceneObject* newParent);
    /// Makes this object a root of `target` (another scene), keeping its world pose.
    void moveToScene(Scene& target);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        static_cast<Component&>(component).frameHooks_ = overriddenFrameHooks<T>();
        attach(std::move(owned));
        return component;
    }
    /// The first component that is a T. The answer is kept per object and type, so asking every frame
    /// costs no type check.
    template <class T>
    T* getComponent() const {
        const TypeLookup& found = lookUp(componentTypeSlot<std::remove_cv_t<T>>(), &isComponentOf<T>);
        return found.begin == found.end ? nullptr : as<T>(lookupMatches_[found.begin]);
    }
    /// Every component that is a T, in order: `visit(T&)`. Components added on the way are not met.
    template <class T, class Visit>
    void forEachComponent(Visit&& visit) const {
        TypeLookup found = lookUp(componentTypeSlot<std::remove_cv_t<T>>(), &isComponentOf<T>);
        // By index: a visit may look up other types here and grow the table.
        for (std::uint32_t i = found.begin; i < found.end; ++i) visit(*as<T>(lookupMatches_[i]));
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* own = getComponent<T>()) return own;
        for (const auto& child : children_)
            if (auto* found = child->getComponentInChildren<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren() const {
        std::vector<T*> found;
        collectComponents<T>(found);
        return found;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }

    /// Destroys this object and its subtree at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    template <class T>
    void collectComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
        for (const auto& child : children_) child->collectComponents<T>(out);
    }
    /// Where the components of one type sit in lookupMatches_, as of the first `scanned` components.
    struct TypeLookup {
        std::size_t slot;
        std::size_t scanned;
        std::uint32_t begin;
        std::uint32_t end;
    };
    const TypeLookup& lookUp(std::size_t slot, bool (*isA)(const Component&)) const;
    /// A component already known to be a T; an interface beside Component still needs the cross-cast.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    void attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> detach();
    void setSceneRecursive(Scene& scene);
    bool beingTornDown() const;
    void refuseMoveWhileTornDown(const SceneObject* newParent) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool tearingDown_ = false;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Components are only ever added, never taken away, so a lookup stays right until one is added.
    mutable std::vector<TypeLookup> lookups_;
    mutable std::vector<Component*> lookupMatches_;
};

using ObjectRef = Handle<SceneObject>;

}  // namespace engine
