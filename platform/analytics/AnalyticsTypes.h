#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine::analytics {

/// The outcome of the dependency check; only Available lets the SDK work normally.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view statusName(DependencyStatus status);
/// The status named in a settings file ("Available", "UnavailableMissing", ...); none when unknown.
bool parseStatus(std::string_view name, DependencyStatus& out);

/// One event parameter: text, a 64-bit integer or a double.
struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// The SDK's standard event and parameter names.
struct StandardNames {
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventAppOpen = "app_open";
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterAdFormat = "ad_format";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterLevel = "level";
};

}  // namespace engine::analytics
