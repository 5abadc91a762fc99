#pragma once

namespace engine {

class Component;
class SceneObject;

/// The single place that decides when a component's Awake, OnEnable, OnDisable and OnDestroy run.
/// Every hook is re-checked against the current state right before it runs, so a hook that toggles
/// objects or components re-entrantly cannot make another hook run twice or out of turn.
class Lifecycle {
public:
    /// Brings one component's callbacks in line with its enabled flag and its object's state.
    static void refresh(Component& component);
    /// Refreshes one object's components, in order.
    static void refreshComponents(SceneObject& object);
    /// Refreshes the components of the subtree, in pre-order over the subtree as it stood at the call.
    static void refreshTree(SceneObject& object);
    /// OnDisable (where live) over the subtree, then OnDestroy for every awoken component, then
    /// every handle to the subtree reads none. The caller frees the storage.
    static void tearDown(SceneObject& object);

private:
    static void destroyComponents(SceneObject& object);
};

}  // namespace engine
