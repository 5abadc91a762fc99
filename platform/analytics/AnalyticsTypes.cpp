/*
 * Converts dependency statuses to names and back, using the enum's value as the index into one
 * table.
 */
#include "platform/analytics/AnalyticsTypes.h"

#include <array>

namespace engine::analytics {

namespace {
// Order must follow the enum's values: index 3 is UnavailableMissing.
constexpr std::array<std::string_view, 8> kStatusNames = {
    "Available",          "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdateRequired", "UnavailableUpdating", "UnavailableOther",
};
}  // namespace

std::string_view statusName(DependencyStatus status) {
    auto index = static_cast<std::size_t>(status);
    return index < kStatusNames.size() ? kStatusNames[index] : "UnavailableOther";
}

// Matching is exact, including case; on failure out is left untouched, so the caller's earlier
// value stands.
bool parseStatus(std::string_view name, DependencyStatus& out) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) {
            out = static_cast<DependencyStatus>(i);
            return true;
        }
    return false;
}

}  // namespace engine::analytics
