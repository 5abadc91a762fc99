/*
 * Keeps three public switches and updates them from a remote configuration service. Awake either
 * initialises the services and signs in, or goes straight to subscribeAndFetch when there is no
 * internet. Fetches are asynchronous: FetchRemoteConfigData just asks, and the answer comes back
 * through the fetchCompleted event to ApplyRemoteConfig. Loading a scene named in
 * fetchData_SceneNames asks again and relies on the subscription made earlier.
 */
#include "PluginExtras/Scripts/RemoteConfigManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SoleInstance.h"
#include "platform/remoteconfig/RemoteConfigService.h"

using engine::remoteconfig::ConfigOrigin;
using engine::remoteconfig::ConfigResponse;
using engine::remoteconfig::StepResult;

// The JSON library finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as the class. The doubled braces build an object with one key.
void to_json(nlohmann::json& out, const RemoteConfigManager::userAttributes& attributes) {
    out = {{"expansionFlag", attributes.expansionFlag}};
}

void to_json(nlohmann::json& out, const RemoteConfigManager::appAttributes& attributes) {
    out = {{"level", attributes.level}, {"score", attributes.score}, {"appVersion", attributes.appVersion}};
}

RemoteConfigManager::RemoteConfigManager() { bind("DefaultValues", &RemoteConfigManager::DefaultValues); }

// Returns null when the engine has no such service, so callers test it or run where Awake has
// already found one.
engine::remoteconfig::RemoteConfigService* RemoteConfigManager::service() const {
    return engine().find<engine::remoteconfig::RemoteConfigService>();
}

void RemoteConfigManager::Awake() {
    // A duplicate starts nothing: a fetch of its own would answer into a destroyed object.
    duplicate_ = !engine::keepSoleInstance(*this, instance_);
    if (duplicate_) return;
    if (!service()) {
        engine().log().error("RemoteConfigManager: no remote configuration service; the switches keep their scene values");
        return;
    }
    // Without internet the sign-in steps are skipped, but the fetch is still made so that
    // ApplyRemoteConfig can be told of a cached or default result.
    if (service()->internetAvailable())
        InitializeRemoteConfigAsync();
    else
        subscribeAndFetch();
}

// Runs as a chain: initialise, then sign in unless already signed in, then fetch. A failed step
// logs its error and ends the chain, leaving the switches as they were. Each callback tests the
// handle again, because the manager may be destroyed between steps.
void RemoteConfigManager::InitializeRemoteConfigAsync() {
    engine::Handle<RemoteConfigManager> self(this);
    service()->initializeServices([self](StepResult initialised) {
        if (!self) return;
        if (!initialised.ok) {
            self->engine().log().error("RemoteConfigManager: services initialisation failed: " + initialised.error);
            return;
        }
        if (self->service()->isSignedIn()) {
            self->subscribeAndFetch();
            return;
        }
        self->service()->signInAnonymously([self](StepResult signedIn) {
            if (!self) return;
            if (!signedIn.ok) {
                self->engine().log().error("RemoteConfigManager: anonymous sign-in failed: " + signedIn.error);
                return;
            }
            self->subscribeAndFetch();
        });
    });
}

void RemoteConfigManager::subscribeAndFetch() {
    // Subscribes before fetching, so a result that arrives at once is not missed. The flag
    // prevents a second subscription, which would apply each result twice, and tells OnDestroy
    // whether there is one to remove.
    if (!resultHandlerSubscribed_) {
        service()->fetchCompleted.subscribe(this, &RemoteConfigManager::ApplyRemoteConfig);
        resultHandlerSubscribed_ = true;
    }
    FetchRemoteConfigData();
}

void RemoteConfigManager::OnEnable() {
    if (duplicate_) return;
    scenes_ = &engine().scenes();
    scenes_->sceneLoaded.subscribe(this, &RemoteConfigManager::OnSceneLoaded);
}

void RemoteConfigManager::OnDisable() {
    // Kept from OnEnable: while the engine tears its scenes down it no longer hands them out.
    if (scenes_) scenes_->sceneLoaded.unsubscribe(this, &RemoteConfigManager::OnSceneLoaded);
}

void RemoteConfigManager::OnDestroy() {
    // The service is looked up again because it may already be gone when the engine shuts down.
    if (resultHandlerSubscribed_ && service())
        service()->fetchCompleted.unsubscribe(this, &RemoteConfigManager::ApplyRemoteConfig);
}

void RemoteConfigManager::inspect(engine::InspectFields& out) const {
    out.emplace_back("showAd", showAd ? "1" : "0");
    out.emplace_back("showCutScene", showCutScene ? "1" : "0");
    out.emplace_back("skipSelectionScreens", skipSelectionScreens ? "1" : "0");
}

void RemoteConfigManager::FetchRemoteConfigData() {
    if (auto* remote = service()) remote->fetchConfigs(userAttributes{}, appAttributes{});
}

// A Default result turns the three switches on, a Cached one leaves them unchanged, and a Remote
// one updates showAd alone.
void RemoteConfigManager::ApplyRemoteConfig(ConfigResponse configResponse) {
    switch (configResponse.origin) {
        case ConfigOrigin::Default:
            DefaultValues();
            engine().log().write("No settings loaded this session and no local cache file exists; using default values.");
            break;
        case ConfigOrigin::Cached:
            engine().log().write("No settings loaded this session; using cached values from a previous session.");
            break;
        case ConfigOrigin::Remote:
            SetAdSettings();
            engine().log().write("New settings loaded this session; update values accordingly.");
            break;
    }
}

// Passes false as the fallback for the key, whereas DefaultValues sets showAd to true.
void RemoteConfigManager::SetAdSettings() { showAd = service()->getBool("ShowAdsAndroid", false); }

void RemoteConfigManager::DefaultValues() {
    showAd = true;
    showCutScene = true;
    skipSelectionScreens = true;
}

// An index without a scene name is ignored. The loop doesn't stop at a match, so a name listed
// twice asks for two fetches.
void RemoteConfigManager::OnSceneLoaded(int buildIndex) {
    std::optional<std::string> name = engine().scenes().sceneName(buildIndex);
    if (!name) return;
    for (const std::string& listed : fetchData_SceneNames)
        if (listed == *name) FetchRemoteConfigData();
}
