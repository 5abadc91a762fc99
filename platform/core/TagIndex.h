#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

/// The objects that carry each tag other than the default one, whatever their scene or state, so that a
/// search by tag looks at the few objects that have it instead of walking every scene. Games use a
/// handful of tags, so they are kept in a short list.
class TagIndex {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    void add(std::string_view tag, SceneObject& object);
    void remove(std::string_view tag, SceneObject& object);
    /// The objects with `tag`, in no particular order; nullptr for the default tag, which is not kept.
    const std::vector<SceneObject*>* holders(std::string_view tag) const;

private:
    std::vector<std::pair<std::string, std::vector<SceneObject*>>> tags_;
};

}  // namespace engine
