/*
 * Builds each event's JSON line on the calling thread and leaves the file work to a background
 * worker. Jobs hold their own shared reference to the sink and capture no pointer to the service.
 * The dependency check takes the same route, but its job hands back a continuation that carries
 * the result to the caller's callback.
 */
#include "platform/analytics/JsonlAnalyticsService.h"

#include <chrono>
#include <ctime>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace engine::analytics {

namespace {

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Uses the same clock reading as the seconds: 1500 ms after the epoch leaves 500 here and
    // second 1 above.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

nlohmann::json parameterJson(const Parameter& parameter) {
    nlohmann::json value;
    // The JSON type follows whichever alternative the variant holds.
    std::visit([&](const auto& v) { value = v; }, parameter.value);
    return {{"name", parameter.name}, {"value", value}};
}

}  // namespace

JsonlAnalyticsService::JsonlAnalyticsService(Engine& engine, AnalyticsSettings settings,
                                             const std::filesystem::path& dataDir)
    : settings_(settings),
      file_(dataDir / kFileName),
      collecting_(settings.collectionEnabledAtStart),
      sink_(std::make_shared<EventFileSink>(file_, engine.log())) {}

void JsonlAnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Copied out so that the job does not reach into the service from the worker thread.
    DependencyStatus status = settings_.dependencyStatus;
    double seconds = settings_.dependencyCheckSeconds;
    worker_.run([status, seconds, done = std::move(done)]() -> BackgroundWorker::Continuation {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return [status, done] {
            if (done) done(status);
        };
    });
}

void JsonlAnalyticsService::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Tested at the call, not at the write: lines already queued when collection is switched off
    // are still appended.
    if (!collecting_) return;
    nlohmann::json params = nlohmann::json::array();
    for (const Parameter& p : parameters) params.push_back(parameterJson(p));
    // The time is taken here, so it marks the call even when the worker writes the line later.
    std::string line = nlohmann::json{{"time", utcNow()}, {"event", name}, {"params", params}}.dump();
    auto sink = sink_;
    worker_.run([sink, line]() -> BackgroundWorker::Continuation {
        sink->append(line);
        return nullptr;
    });
}

void JsonlAnalyticsService::logEvent(const std::string& name, const std::string& parameterName, double value) {
    logEvent(name, std::vector<Parameter>{{parameterName, value}});
}

void JsonlAnalyticsService::logEvent(const std::string& name) { logEvent(name, std::vector<Parameter>{}); }

void JsonlAnalyticsService::resetAnalyticsData() {
    // Clearing goes through the worker like the appends, so the sink is touched on that thread
    // only. It does not depend on collection being enabled.
    auto sink = sink_;
    worker_.run([sink]() -> BackgroundWorker::Continuation {
        sink->clear();
        return nullptr;
    });
}

}  // namespace engine::analytics
