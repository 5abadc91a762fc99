#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FunctionRef.h"

namespace engine {

class Engine;
class SceneObject;

/// One loaded scene: its root objects in scene order. While a builder fills it the scene is not live,
/// so nothing in it is active in the hierarchy and no component hook runs until it is activated.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }

    SceneObject& createObject(std::string name, bool active = true);
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t index) const;
    SceneObject* findRoot(std::string_view name) const;
    /// "Root/Child/..." from one of this scene's roots.
    SceneObject* findPath(std::string_view path) const;
    /// First object active in the hierarchy with this tag, in scene order.
    SceneObject* findWithTag(std::string_view tag) const;
    /// Every object in scene order (pre-order); `visit` returning false skips that object's subtree.
    void walk(FunctionRef<bool(SceneObject&)> visit) const;

    /// Goes live: Awake and OnEnable over the hierarchy in pre-order.
    void activate();
    /// Leaves play: OnDisable over everything, then OnDestroy, then the objects are freed.
    void unload();

private:
    friend class SceneObject;

    static SceneObject* findActiveWithTag(SceneObject& object, std::string_view tag);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
