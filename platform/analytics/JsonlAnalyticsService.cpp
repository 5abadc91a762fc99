/*
 * Turns events into JSON lines on the calling thread and hands them to a background worker, the
 * only place where the sink is used. Dependency checks take a separate path: they wait in a queue
 * on the engine's clock until frameBegin answers them. The collection flag is read when an event
 * is logged, so switching it off does not withdraw lines already handed over.
 */
#include "platform/analytics/JsonlAnalyticsService.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine::analytics {

namespace {

// The tm fields count years from 1900 and months from 0, hence the offsets; 1500 ms after the
// epoch gives 1970-01-01T00:00:01.500Z.
std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

nlohmann::json parameterJson(const Parameter& parameter) {
    nlohmann::json value;
    // The visitor assigns whichever alternative is held, so the JSON type follows the parameter's
    // own type.
    std::visit([&](const auto& v) { value = v; }, parameter.value);
    return {{"name", parameter.name}, {"value", value}};
}

}  // namespace

JsonlAnalyticsService::JsonlAnalyticsService(Engine& engine, AnalyticsSettings settings,
                                             const std::filesystem::path& dataDir)
    : engine_(engine),
      settings_(settings),
      file_(dataDir / kFileName),
      collecting_(settings.collectionEnabledAtStart),
      sink_(dataDir.empty() ? nullptr : std::make_shared<EventFileSink>(file_, engine.log())) {}

void JsonlAnalyticsService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The check only takes time: it waits on the engine's clock, not on the worker, where the events
    // logged meanwhile would queue behind it.
    checks_.push_back({engine_.time().realtime() + settings_.dependencyCheckSeconds, std::move(done)});
}

void JsonlAnalyticsService::frameBegin(Engine& /*engine*/) {
    worker_.deliver();
    if (checks_.empty() || engine_.time().realtime() + Time::kTimeEpsilon < checks_.front().due) return;
    // Moved out and removed before the call, so a callback that asks for another check finds the
    // queue consistent. At most one check is answered per frame.
    std::function<void(DependencyStatus)> done = std::move(checks_.front().done);
    checks_.pop_front();
    if (done) done(settings_.dependencyStatus);
}

void JsonlAnalyticsService::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collecting_ || !sink_) return;
    // Starts as an array so that an event without parameters writes [] rather than null.
    nlohmann::json params = nlohmann::json::array();
    for (const Parameter& p : parameters) params.push_back(parameterJson(p));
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

// Clears even while collection is off; going through the worker keeps the sink on one thread.
void JsonlAnalyticsService::resetAnalyticsData() {
    if (!sink_) return;
    auto sink = sink_;
    worker_.run([sink]() -> BackgroundWorker::Continuation {
        sink->clear();
        return nullptr;
    });
}

}  // namespace engine::analytics
