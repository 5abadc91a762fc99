#pragma once

#include "platform/analytics/AnalyticsTypes.h"

namespace engine::analytics {

/// Read from the "analytics" section of content/services.json.
struct AnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;  ///< what the check reports
    double dependencyCheckSeconds = 0.2;
    bool collectionEnabledAtStart = true;  ///< as on phones: on until switched off
};

}  // namespace engine::analytics
