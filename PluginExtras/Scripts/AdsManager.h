#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/Component.h"
#include "platform/core/MulticastEvent.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

/// The one owner of advertising: holds the splash until the internet is seen (when asked to), starts
/// the ad SDK and preloads every kind of ad in a timed sequence, loads the menu a fixed delay after
/// the start, and offers the rest of the game the show, hide and request operations. It lives on a
/// persistent object; a duplicate destroys itself. Reach it through `instance(engine)`.
///
/// Index variants of the overloaded operations are bound for buttons and the console as
/// "ShowBannerAt", "HideBannerAt" and "ShowInterstitialAt".
class AdsManager : public engine::Component {
public:
    using AdPosition = engine::ads::AdPosition;

    static inline engine::Handle<AdsManager> Instance;
    /// The ad manager; created from the object template "Adsmanager" when none exists yet.
    static AdsManager& instance(engine::Engine& engine);

    // Scene settings.
    bool isTestingAds = false;
    bool debugLogEnable = false;
    float sceneLoadDelayTime = 14.0f;  ///< seconds of game time from the ad start to the menu
    bool checkInternetConnection = false;
    engine::ObjectRef internetStatusDialoge;
    bool isShowLoadingAdSplash = true;
    engine::ObjectRef LoadingAd_Splash;
    bool isShowBanner_mRec_BG = true;
    engine::ObjectRef bannerBack;
    engine::ObjectRef mRecBack;
    /// A credential: comes from the service settings, never logged or shown.
    std::string applovin_SDK_key;
    std::string applovin_AppopenAd_Id;
    std::vector<std::string> applovin_Banner_Id;
    std::string applovin_mRecBanner_Id;
    std::vector<std::string> applovin_Interstitial_Id;
    std::string applovin_RewardedVideo_Id;
    std::vector<AdPosition> applovin_BannerPosition;
    AdPosition applovin_mRecBanner_Position = AdPosition::CenterLeft;
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string PrivacyPolicyURL = "https://stuntpark.example.org/privacy";

    // Run-time state.
    bool didBecomeUnfocused = false;
    std::chrono::system_clock::time_point timeAppBecameUnfocused;

    /// Raised when a rewarded video grants its reward; the payload is that showing's placement.
    static inline engine::MulticastEvent<std::string> RewardedVideoComplete{"AdsManager.RewardedVideoComplete"};
    /// Raised with "Banner", "MRect", "Interstitial", "RewardedVideo" or "AppOpen" at each show.
    static inline engine::MulticastEvent<std::string> AdImpression_FireBaseEvent{"AdsManager.AdImpression_FireBaseEvent"};

    AdsManager();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    /// Keeps the backdrops under the ads that are on screen: a banner or MREC may fill, or stop showing,
    /// between the game's show and hide calls.
    void Update() override;
    void OnDisable() override;
    void inspect(engine::InspectFields& out) const override;

    bool CheckInternetStatus();
    void ShowBanner();
    void ShowBanner(int index);
    /// Where the banner ShowBanner() shows stands on the screen, shown or not (screen pixels); none
    /// before it is created.
    std::optional<engine::ads::AdRect> BannerLayout() const;
    void HideBanner();
    void HideBanner(int index);
    void HideAllBanner();
    void Initialize_Banner();
    void InitializeMRecAds();
    void Show_mRecBanner();
    void Hide_mRecBanner();
    engine::Routine Request_Interstitial();
    void Request_Interstitial(const std::string& adUnit);
    void ShowInterstitial();
    void ShowInterstitial(int index);
    void RequestRewardedVideo();
    void ShowRewardedVideo(std::string placement = {});
    bool CheckRewardedVideoIsAvailable();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void OnAppOpenDismissedEvent(std::string adUnitId, engine::ads::AdInfo adInfo);
    void DestroyAllAds();
    void RateUs();
    void MoreApps();
    void PrivacyPolicy();
    void RecheckInternetConnection(engine::ObjectRef connected);
    void Logs(const std::string& log);

    /// The window's focus changes arrive here (from the Application service).
    void OnApplicationFocus(bool focus);
    /// Run by the delayed call that follows the ad start.
    void LoadNextScene();

    /// Pixels for `size` density-independent units on this screen, rounded half to even.
    float GetBannerSize(int size) const;

private:
    engine::ads::AdService& sdk() const;
    bool showAdSwitch() const;
    void raiseImpression(const char* label);
    /// Each backdrop shown exactly while its ad is on screen (banner 0 for the banner's, whose place it takes).
    void syncBackdrops();
    bool validBanner(int index) const;
    bool validInterstitial(int index) const;
    void showReadyInterstitial(const std::string& adUnitId);

    void StartInitializationProcessOfAds();
    void InitAds();
    void OnSdkInitialized(engine::ads::SdkConfiguration configuration);
    engine::Routine initallAds();
    void SetBannerImageSize();
    void CheckForInternetNonAvailbilityDialoge(bool isActive);
    engine::Routine CheckForInternetNonAvailbilityDialoge_WithDelay(float delay);
    engine::Routine showInterStatial(std::string id);
    engine::Routine internetDialogeDisable(engine::ObjectRef obj);
    void setStatusLook(const engine::ObjectRef& status, bool connected);

    bool duplicate_ = false;
    bool sdkStartRequested_ = false;
    bool appOpenHandlerSubscribed_ = false;
    /// Units whose show the loading splash holds back: they still read as ready until it is handed over.
    std::set<std::string> interstitialsBehindSplash_;
};
