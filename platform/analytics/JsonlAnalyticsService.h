#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/EventFileSink.h"
#include "platform/core/BackgroundWorker.h"
#include "platform/core/FrameHooks.h"

namespace engine {
class Engine;
}

namespace engine::analytics {

/// The analytics SDK of this build: each event becomes one JSON line in analytics.jsonl in the data
/// folder, written on a worker thread so a slow or failing disk never holds up a frame. Lines read
/// {"time": UTC, "event": name, "params": [{"name": ..., "value": ...}, ...]}, parameters in the order
/// given (a repeated name is kept twice).
class JsonlAnalyticsService : public AnalyticsService, public FrameHooks {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// An empty `dataDir` keeps no events at all: a session that must leave nothing on disk.
    JsonlAnalyticsService(Engine& engine, AnalyticsSettings settings, const std::filesystem::path& dataDir);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void setAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void logEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void logEvent(const std::string& name, const std::string& parameterName, double value) override;
    void logEvent(const std::string& name) override;
    void resetAnalyticsData() override;

    void frameBegin(Engine& engine) override;

    bool collectionEnabled() const { return collecting_; }
    const std::filesystem::path& file() const { return file_; }
    /// Every event logged so far has been written or dropped, and no dependency check is pending.
    bool idle() const { return checks_.empty() && worker_.idle(); }

private:
    struct PendingCheck {
        double due;  ///< the engine's real time when it completes
        std::function<void(DependencyStatus)> done;
    };

    Engine& engine_;
    AnalyticsSettings settings_;
    std::filesystem::path file_;
    bool collecting_;
    std::deque<PendingCheck> checks_;      // in the order asked, each due no earlier than the one before
    std::shared_ptr<EventFileSink> sink_;  // used on the worker only
    BackgroundWorker worker_;               // last: joined before the sink goes
};

}  // namespace engine::analytics
