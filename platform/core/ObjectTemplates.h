#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

/// Object templates stored with the app and created by name: a builder fills a fresh object.
class ObjectTemplates {
public:
    using Builder = std::function<void(SceneObject& root)>;

    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    const Builder* find(std::string_view name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
