/*
 * Lists the objects wearing each tag other than the default; SceneObject keeps it current when its
 * tag changes or it dies.
 */
#include "platform/core/TagIndex.h"

#include <algorithm>

namespace engine {

namespace {
// Shared answer for a tag nobody has worn: findWithTag takes an empty list as "none", but nullptr
// as a reason to search the scenes.
const std::vector<SceneObject*> kNobody;
}  // namespace

void TagIndex::add(std::string_view tag, SceneObject& object) {
    if (tag == kUntagged) return;
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& entry) { return entry.first == tag; });
    if (it == tags_.end()) it = tags_.insert(tags_.end(), {std::string(tag), {}});
    it->second.push_back(&object);
}

void TagIndex::remove(std::string_view tag, SceneObject& object) {
    if (tag == kUntagged) return;
    for (auto& [name, objects] : tags_)
        if (name == tag) std::erase(objects, &object);
}

const std::vector<SceneObject*>* TagIndex::holders(std::string_view tag) const {
    if (tag == kUntagged) return nullptr;
    for (const auto& [name, objects] : tags_)
        if (name == tag) return &objects;
    return &kNobody;
}

}  // namespace engine
