#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsTypes.h"

namespace engine::analytics {

/// The analytics SDK: a dependency check that answers later on the main thread, a collection switch,
/// and events with parameters, kept in the order they were logged.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void logEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameterName, double value) = 0;
    virtual void logEvent(const std::string& name) = 0;
    /// Forgets every event stored for this installation.
    virtual void resetAnalyticsData() = 0;
};

}  // namespace engine::analytics
