#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FunctionRef.h"
#include "platform/core/Handle.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/Scene.h"

namespace engine {

class Engine;
class SceneObject;

/// The loaded scene, the persistent scene of objects kept across loads, scene builders by build index,
/// and the end-of-frame work: deferred destroys, then a deferred scene load.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(int buildIndex, std::string name, Builder builder);
    bool hasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
    std::optional<std::string> sceneName(int buildIndex) const;

    /// Loads at the end of the frame; the last request of a frame wins. Unknown indices are refused.
    bool requestLoad(int buildIndex);
    bool loadPending() const { return pendingLoad_.has_value(); }

    Scene* current() const { return current_.get(); }
    /// Scenes loaded so far: changes whenever `current()` is a new scene.
    std::uint64_t loads() const { return loads_; }
    Scene& persistent() const { return *persistent_; }
    /// Moves a root object into the persistent scene; it survives every later load.
    void keepAcrossLoads(SceneObject& root);

    void destroyLater(SceneObject& object);

    /// First active object with the tag, in the loaded scene, then the persistent one.
    SceneObject* findWithTag(std::string_view tag) const;
    SceneObject* findPath(std::string_view path) const;
    /// The loaded scene's objects then the persistent scene's, in scene order.
    void walk(FunctionRef<bool(SceneObject&)> visit) const;

    /// A new object from a named template, built off-scene, then placed under `parent` (or as a root
    /// of the loaded scene) and activated in one step.
    SceneObject& instantiate(std::string_view templateName, SceneObject* parent = nullptr);

    /// Raised after a scene was built and activated, before its first frame (payload: build index).
    MulticastEvent<int> sceneLoaded;

    // End-of-frame steps, called by the engine.
    void flushDestroys();
    void flushLoad();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };

    Engine& engine_;
    std::map<int, Entry> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> staging_;
    std::unique_ptr<Scene> current_;
    std::optional<int> pendingLoad_;
    std::uint64_t loads_ = 0;
    std::vector<Handle<SceneObject>> pendingDestroy_;
};

}  // namespace engine
