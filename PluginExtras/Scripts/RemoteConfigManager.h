#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/remoteconfig/RemoteConfigTypes.h"

namespace engine {
class SceneManager;
}
namespace engine::remoteconfig {
class RemoteConfigService;
}

/// Holds the remote switches, chiefly `showAd`. At creation it signs in anonymously, fetches, and applies
/// each result by its origin; it fetches again whenever a listed scene loads. One lives on a persistent
/// object; a duplicate destroys itself and starts nothing, so no result ever reaches a destroyed manager.
class RemoteConfigManager : public engine::Component {
public:
    /// The single manager; none until the first one is created.
    static engine::Handle<RemoteConfigManager> Instance() { return instance_; }

    bool showAd = false;
    bool showCutScene = false;
    bool skipSelectionScreens = false;
    std::vector<std::string> fetchData_SceneNames;

    struct userAttributes {
        bool expansionFlag = false;
    };
    struct appAttributes {
        int level = 0;
        int score = 0;
        std::string appVersion;
    };
    struct filterAttributes {
        std::vector<std::string> key;
        std::vector<std::string> type;
        std::vector<std::string> schemaId;
    };

    RemoteConfigManager();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void inspect(engine::InspectFields& out) const override;

    /// Sets the three switches on; bound for the console and test panels.
    void DefaultValues();

private:
    engine::remoteconfig::RemoteConfigService* service() const;
    void InitializeRemoteConfigAsync();
    void subscribeAndFetch();
    void FetchRemoteConfigData();
    void ApplyRemoteConfig(engine::remoteconfig::ConfigResponse configResponse);
    void SetAdSettings();
    void OnSceneLoaded(int buildIndex);

    static inline engine::Handle<RemoteConfigManager> instance_;
    engine::SceneManager* scenes_ = nullptr;
    bool duplicate_ = false;
    bool resultHandlerSubscribed_ = false;
};

void to_json(nlohmann::json& out, const RemoteConfigManager::userAttributes& attributes);
void to_json(nlohmann::json& out, const RemoteConfigManager::appAttributes& attributes);
