/*
 * Turns game events and ad impressions into analytics events, and keeps a duplicate copy of the
 * component idle. Awake has to run first: it sets duplicate_, which OnEnable and Start test before
 * they subscribe or ask for the dependency check. The check answers later through onDependencies,
 * which switches collection on when the status is Available. The logging methods go straight to
 * the service through sdk() and don't consult firebaseInitialized, a public flag that inspect also
 * shows.
 */
#include "PluginExtras/Scripts/FireBaseManager.h"

#include "PluginExtras/Scripts/AdsManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/core/SoleInstance.h"
#include "platform/core/SceneObject.h"

using engine::analytics::DependencyStatus;
using engine::analytics::Parameter;
using Names = engine::analytics::StandardNames;

namespace {
constexpr const char* kLevelLog = "Logging a level up event.";
}

FireBaseManager::FireBaseManager() {
    bind("AnalyticsProgress", &FireBaseManager::AnalyticsProgress);
    bind("AnalyticsScore", &FireBaseManager::AnalyticsScore);
    bind("AnalyticsSessionStart", &FireBaseManager::AnalyticsSessionStart);
    bind("AnalyticsModeStart", &FireBaseManager::AnalyticsModeStart);
    bind("AnalyticsLevelStart", &FireBaseManager::AnalyticsLevelStart);
    bind("AnalyticsLevelComplete", &FireBaseManager::AnalyticsLevelComplete);
    // AnalyticsLevelFail has two overloads, so its bare address is ambiguous as an argument to
    // bind. The cast picks one, and the int form gets its own bound name, AnalyticsLevelFailAt, so
    // that the two can be told apart.
    bind("AnalyticsLevelFail", static_cast<void (FireBaseManager::*)(std::string, std::string, int)>(
                                   &FireBaseManager::AnalyticsLevelFail));
    bind("AnalyticsLevelFailAt", static_cast<void (FireBaseManager::*)(int)>(&FireBaseManager::AnalyticsLevelFail));
    bind("ResetAnalyticsData", &FireBaseManager::ResetAnalyticsData);
    bind("DebugLog", &FireBaseManager::DebugLog);
}

engine::analytics::AnalyticsService& FireBaseManager::sdk() const {
    return engine().get<engine::analytics::AnalyticsService>();
}

// A false result from keepSoleInstance means another instance already holds the place. The flag is
// remembered because OnEnable and Start can still be called on this object afterwards.
void FireBaseManager::Awake() {
    duplicate_ = !engine::keepSoleInstance(*this, Instance);
}

void FireBaseManager::OnEnable() {
    if (duplicate_) return;
    AdsManager::AdImpression_FireBaseEvent.subscribe(this, &FireBaseManager::SendAdImpression);
}

// Has no duplicate_ test, so it also runs for a duplicate, which has no subscription to remove.
void FireBaseManager::OnDisable() { AdsManager::AdImpression_FireBaseEvent.unsubscribe(this, &FireBaseManager::SendAdImpression); }

void FireBaseManager::Start() {
    if (duplicate_) return;
    // The answer may come after this component is gone, so the callback holds a handle and tests
    // it before use. Capturing a plain this would leave a dangling pointer.
    engine::Handle<FireBaseManager> self(this);
    sdk().checkAndFixDependencies([self](DependencyStatus status) {
        if (self) self->onDependencies(status);
    });
}

// Stores the status before looking at it, so inspect shows the reason for a failure too. On any
// status but Available, collection is not switched on here and firebaseInitialized keeps its
// value.
void FireBaseManager::onDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        engine().log().write("Enabling data collection.");
        sdk().setAnalyticsCollectionEnabled(true);
        engine().log().write("Set user properties.");
        firebaseInitialized = true;
    } else {
        engine().log().error("Could not resolve all Firebase dependencies: " +
                             std::string(engine::analytics::statusName(status)));
    }
}

void FireBaseManager::inspect(engine::InspectFields& out) const {
    out.emplace_back("dependencyStatus", std::string(engine::analytics::statusName(dependencyStatus)));
    out.emplace_back("firebaseInitialized", firebaseInitialized ? "1" : "0");
}

void FireBaseManager::SendAdImpression(std::string AdType) {
    sdk().logEvent(Names::kEventAdImpression, {{Names::kParameterAdFormat, AdType}});
}

void FireBaseManager::AnalyticsProgress() {
    engine().log().write("Logging a progress event.");
    // The value is a fixed float widened to double, so the event carries about 0.400000006 and not
    // exactly 0.4.
    sdk().logEvent("progress", "percent", static_cast<double>(0.4f));
}

void FireBaseManager::AnalyticsScore(float score) {
    engine().log().write("Logging a post-score event.");
    sdk().logEvent(Names::kEventPostScore, Names::kParameterScore, static_cast<double>(score));
}

void FireBaseManager::AnalyticsSessionStart() {
    engine().log().write(kLevelLog);
    sdk().logEvent(Names::kEventAppOpen);
}

void FireBaseManager::AnalyticsModeStart(std::string GameName, std::string Mode) {
    engine().log().write(kLevelLog);
    sdk().logEvent(Names::kEventLevelStart, {{Names::kParameterLevelName, GameName}, {Names::kParameterLevelName, Mode}});
}

// Shared body of the start, complete and three-argument fail events, which differ just in the
// event name they pass. The level is widened to a 64-bit integer for the parameter.
void FireBaseManager::logLevelEvent(const char* event, const std::string& gameName, const std::string& mode, int levelnum) {
    engine().log().write(kLevelLog);
    sdk().logEvent(event, {{Names::kParameterLevelName, gameName},
                           {Names::kParameterLevelName, mode},
                           {Names::kParameterLevel, static_cast<std::int64_t>(levelnum)}});
}

void FireBaseManager::AnalyticsLevelStart(std::string GameName, std::string Mode, int levelnum) {
    logLevelEvent(Names::kEventLevelStart, GameName, Mode, levelnum);
}

void FireBaseManager::AnalyticsLevelComplete(std::string GameName, std::string Mode, int levelnum) {
    logLevelEvent(Names::kEventLevelUp, GameName, Mode, levelnum);
}

void FireBaseManager::AnalyticsLevelFail(std::string GameName, std::string Mode, int levelnum) {
    logLevelEvent(Names::kEventLevelEnd, GameName, Mode, levelnum);
}

// Used where the caller knows the level number alone. It sends the same level-end event as the
// longer overload, but without any name parameter.
void FireBaseManager::AnalyticsLevelFail(int levelnum) {
    engine().log().write(kLevelLog);
    sdk().logEvent(Names::kEventLevelEnd, {{Names::kParameterLevel, static_cast<std::int64_t>(levelnum)}});
}

void FireBaseManager::ResetAnalyticsData() {
    engine().log().write("Reset analytics data.");
    sdk().resetAnalyticsData();
}

void FireBaseManager::DebugLog(std::string s) { engine().log().write(s); }
