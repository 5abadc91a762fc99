#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"

/// A services file that cannot be used; the text names the file and the field.
class ServiceSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Everything content/services.json configures: how the in-process ad network behaves, the ad
/// manager's scene settings (the SDK key, ad unit ids, positions, links), analytics, and the remote
/// configuration (URL, timeouts) with the remote configuration manager's scene settings. An engine
/// service, so the splash scene and the "Adsmanager" template read the same values.
struct ServiceSettings {
    /// The environment variable that overrides the file's SDK key.
    static constexpr const char* kSdkKeyVariable = "STUNTPARK_AD_SDK_KEY";

    struct AdManagerSettings {
        std::string sdkKey;  ///< a credential: never logged or shown
        bool isTestingAds = false;
        bool debugLogEnable = false;
        float sceneLoadDelayTime = 14.0f;
        bool checkInternetConnection = false;
        bool isShowLoadingAdSplash = true;
        bool isShowBanner_mRec_BG = true;
        std::string appOpenId;
        std::vector<std::string> bannerIds;
        std::vector<engine::ads::AdPosition> bannerPositions;
        std::string mrecId;
        engine::ads::AdPosition mrecPosition = engine::ads::AdPosition::CenterLeft;
        std::vector<std::string> interstitialIds;
        std::string rewardedId;
        std::string rateUsLink;
        std::string moreAppsLink;
        std::string privacyPolicyUrl;
    };
    struct RemoteSwitches {
        bool showAd = false;
        bool showCutScene = false;
        bool skipSelectionScreens = false;
        std::vector<std::string> fetchSceneNames;
    };

    engine::ads::AdSettings adNetwork;
    AdManagerSettings adManager;
    engine::analytics::AnalyticsSettings analytics;
    engine::remoteconfig::RemoteConfigSettings remoteConfig;
    RemoteSwitches remoteSwitches;

    /// Reads the file, then the SDK key from the environment when it is set there. Throws
    /// ServiceSettingsError naming the file and the field.
    static ServiceSettings load(const std::filesystem::path& file);
    static ServiceSettings parse(const std::string& text, const std::string& fileName);
    /// Takes the SDK key from the environment when it is set there.
    void applyEnvironment();
};
