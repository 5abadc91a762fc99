#include "platform/core/SceneManager.h"

#include <stdexcept>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TreeWalk.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : sceneLoaded(""),
      engine_(engine),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)),
      staging_(std::make_unique<Scene>(engine, "staging", -1)) {
    persistent_->activate();
}

SceneManager::~SceneManager() {
    current_.reset();
    persistent_.reset();
    staging_.reset();
}

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

std::optional<std::string> SceneManager::sceneName(int buildIndex) const {
    auto it = builders_.find(buildIndex);
    if (it == builders_.end()) return std::nullopt;
    return it->second.name;
}

bool SceneManager::requestLoad(int buildIndex) {
    if (!hasScene(buildIndex)) {
        engine_.log().error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    pendingLoad_ = buildIndex;
    return true;
}

void SceneManager::keepAcrossLoads(SceneObject& root) {
    if (root.parent()) {
        engine_.log().warn("only root objects can be kept across loads: '" + root.path() + "'");
        return;
    }
    root.moveToScene(*persistent_);
}

void SceneManager::destroyLater(SceneObject& object) { pendingDestroy_.emplace_back(object); }

SceneObject* SceneManager::findWithTag(std::string_view tag) const {
    // Most tags are worn by one active object at a time (the player, say): the holders tell which
    // without a walk. Only when several are active does scene order have to pick the first.
    if (const std::vector<SceneObject*>* holders = engine_.tags().holders(tag)) {
        SceneObject* only = nullptr;
        int active = 0;
        for (SceneObject* object : *holders) {
            const Scene* in = &object->scene();
            if ((in == current_.get() || in == persistent_.get()) && object->activeInHierarchy()) {
                only = object;
                ++active;
            }
        }
        if (active <= 1) return only;
    }
    if (current_)
        if (SceneObject* found = current_->findWithTag(tag)) return found;
    return persistent_->findWithTag(tag);
}

SceneObject* SceneManager::findPath(std::string_view path) const {
    if (current_)
        if (SceneObject* found = current_->findPath(path)) return found;
    return persistent_->findPath(path);
}

void SceneManager::walk(FunctionRef<bool(SceneObject&)> visit) const {
    // One snapshot of both scenes: an object kept across loads on the way is not met a second time.
    TreeWalk walk(engine_.walkBuffers());
    if (current_) walk.add(*current_);
    walk.add(*persistent_);
    walk.run(visit);
}

SceneObject& SceneManager::instantiate(std::string_view templateName, SceneObject* parent) {
    const ObjectTemplates::Builder* builder = engine_.templates().find(templateName);
    if (!builder) throw std::invalid_argument("no object template '" + std::string(templateName) + "'");
    SceneObject& made = staging_->createObject(std::string(templateName));
    try {
        (*builder)(made);
        if (parent)
            made.setParent(parent);
        else
            made.moveToScene(current_ ? *current_ : *persistent_);
    } catch (...) {
        // A half-built or unplaceable object must not linger off-scene.
        Lifecycle::tearDown(made);
        made.detach();
        throw;
    }
    return made;
}

void SceneManager::flushDestroys() {
    // A teardown may destroy more objects; keep going until nothing is left.
    while (!pendingDestroy_.empty()) {
        std::vector<Handle<SceneObject>> batch;
        batch.swap(pendingDestroy_);
        for (auto& handle : batch) {
            SceneObject* object = handle.get();
            if (!object) continue;
            Lifecycle::tearDown(*object);
            std::unique_ptr<SceneObject> owned = object->detach();
        }
    }
}

void SceneManager::flushLoad() {
    if (!pendingLoad_) return;
    int index = *std::exchange(pendingLoad_, std::nullopt);
    if (current_) current_->unload();
    current_.reset();
    flushDestroys();

    const Entry& entry = builders_.at(index);
    current_ = std::make_unique<Scene>(engine_, entry.name, index);
    try {
        entry.builder(*current_);
    } catch (...) {
        // A broken scene must not take the game down; it comes up empty and says why.
        engine_.log().error("scene " + entry.name + " failed to build: " + currentExceptionText());
        current_ = std::make_unique<Scene>(engine_, entry.name, index);
    }
    current_->activate();
    ++loads_;
    engine_.log().write("scene loaded: " + entry.name + " (" + std::to_string(index) + ")");
    sceneLoaded.raise(index);
}

}  // namespace engine
