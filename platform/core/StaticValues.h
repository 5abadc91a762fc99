#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Process-wide values that the console's `static NAME` prints ("timescale", "Timer.min", ...).
class StaticValues {
public:
    void add(std::string name, std::function<std::string()> read) { values_[std::move(name)] = std::move(read); }
    std::optional<std::string> read(std::string_view name) const {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        return it->second();
    }

private:
    std::map<std::string, std::function<std::string()>, std::less<>> values_;
};

}  // namespace engine
