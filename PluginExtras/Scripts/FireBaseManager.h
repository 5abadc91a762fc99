#pragma once

#include <string>

#include "platform/analytics/AnalyticsTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::analytics {
class AnalyticsService;
}

/// The game's single front to the analytics SDK: starts it once, switches collection on, turns every
/// ad-impression label of the ad manager into an ad-impression event, and logs one standard event per
/// game event. Lives on a persistent object; a duplicate destroys itself.
class FireBaseManager : public engine::Component {
public:
    static inline engine::Handle<FireBaseManager> Instance;

    engine::analytics::DependencyStatus dependencyStatus = engine::analytics::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    FireBaseManager();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void inspect(engine::InspectFields& out) const override;

    void SendAdImpression(std::string AdType);
    void AnalyticsProgress();
    void AnalyticsScore(float score);
    void AnalyticsSessionStart();
    void AnalyticsModeStart(std::string GameName, std::string Mode);
    void AnalyticsLevelStart(std::string GameName, std::string Mode, int levelnum);
    void AnalyticsLevelComplete(std::string GameName, std::string Mode, int levelnum);
    void AnalyticsLevelFail(std::string GameName, std::string Mode, int levelnum);
    void AnalyticsLevelFail(int levelnum);
    void ResetAnalyticsData();
    void DebugLog(std::string s);

private:
    engine::analytics::AnalyticsService& sdk() const;
    void logLevelEvent(const char* event, const std::string& gameName, const std::string& mode, int levelnum);
    void onDependencies(engine::analytics::DependencyStatus status);

    bool duplicate_ = false;
};
