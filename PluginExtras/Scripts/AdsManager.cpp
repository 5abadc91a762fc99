/*
 * Runs the ads from launch onwards: it checks the connection, starts the SDK once, then preloads
 * the ad kinds in a timed routine while a delayed call moves on to the next scene. Showing an ad
 * follows one path, in which the unit or the remote switch is checked, the SDK is asked to show
 * it, and an impression label is raised for listeners. The backdrops behind banner 0 and the MREC
 * follow what the SDK reports on screen, refreshed after show and hide calls and again each frame.
 * Focus changes drive the app open ad and the offline dialog, and hiding that dialog can itself
 * start the SDK. Several routes therefore lead to the start-up, and flags keep its steps from
 * running twice.
 */
#include "PluginExtras/Scripts/AdsManager.h"

#include <cmath>
#include <stdexcept>

#include "PluginExtras/Scripts/RemoteConfigManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SoleInstance.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace {
constexpr const char* kTemplateName = "Adsmanager";
const glm::vec4 kConnectedColour{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kNotConnectedColour{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

// Creates the manager on first use. The template is looked up first so that a missing one gives a
// clear error. The final dereference relies on Awake having filled Instance by the time
// instantiate returns.
AdsManager& AdsManager::instance(engine::Engine& engine) {
    if (!Instance) {
        if (!engine.templates().find(kTemplateName))
            throw std::logic_error(std::string("no object template \"") + kTemplateName + "\" to create the ad manager from");
        engine.scenes().instantiate(kTemplateName);
    }
    return *Instance;
}

// The casts pick one overload each, since a bare member name would be ambiguous where both a plain
// and an index version exist. LoadNextScene must keep this exact name, because the delayed call in
// StartInitializationProcessOfAds refers to it by string.
AdsManager::AdsManager() {
    bind("ShowBanner", static_cast<void (AdsManager::*)()>(&AdsManager::ShowBanner));
    bind("ShowBannerAt", static_cast<void (AdsManager::*)(int)>(&AdsManager::ShowBanner));
    bind("HideBanner", static_cast<void (AdsManager::*)()>(&AdsManager::HideBanner));
    bind("HideBannerAt", static_cast<void (AdsManager::*)(int)>(&AdsManager::HideBanner));
    bind("HideAllBanner", &AdsManager::HideAllBanner);
    bind("Show_mRecBanner", &AdsManager::Show_mRecBanner);
    bind("Hide_mRecBanner", &AdsManager::Hide_mRecBanner);
    bind("ShowInterstitial", static_cast<void (AdsManager::*)()>(&AdsManager::ShowInterstitial));
    bind("ShowInterstitialAt", static_cast<void (AdsManager::*)(int)>(&AdsManager::ShowInterstitial));
    bind("RequestRewardedVideo", &AdsManager::RequestRewardedVideo);
    bind("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
    bind("ShowAppOpenAd", &AdsManager::ShowAppOpenAd);
    bind("DestroyAllAds", &AdsManager::DestroyAllAds);
    bind("RateUs", &AdsManager::RateUs);
    bind("MoreApps", &AdsManager::MoreApps);
    bind("PrivacyPolicy", &AdsManager::PrivacyPolicy);
    bind("RecheckInternetConnection", &AdsManager::RecheckInternetConnection);
    bind("LoadNextScene", &AdsManager::LoadNextScene);
}

// The result is kept because a duplicate can still receive the later lifecycle calls; OnEnable,
// Start and Update test the flag so that it never subscribes, starts ads or moves backdrops.
void AdsManager::Awake() {
    duplicate_ = !engine::keepSoleInstance(*this, Instance);
}

void AdsManager::OnEnable() {
    if (duplicate_) return;
    if (auto* app = engine().find<engine::Application>()) app->focusChanged.subscribe(this, &AdsManager::OnApplicationFocus);
}

void AdsManager::OnDisable() {
    if (auto* app = engine().find<engine::Application>()) app->focusChanged.unsubscribe(this, &AdsManager::OnApplicationFocus);
}

// With checkInternetConnection off the status is always true and ads start at once. Otherwise an
// offline launch only shows the dialog, and the start is left to whichever call hides it later or
// to RecheckInternetConnection.
void AdsManager::Start() {
    if (duplicate_) return;
    if (CheckInternetStatus()) {
        Logs("internet available load ads now");
        StartInitializationProcessOfAds();
    } else {
        Logs("internet not available show dialoge to user");
        CheckForInternetNonAvailbilityDialoge(true);
    }
}

void AdsManager::Update() {
    if (!duplicate_) syncBackdrops();
}

void AdsManager::inspect(engine::InspectFields& out) const {
    // The SDK key is a credential and stays out of every listing.
    out.emplace_back("sdk", sdk().isInitialized() ? "initialised" : "not-initialised");
    out.emplace_back("showAd", showAdSwitch() ? "1" : "0");
}

engine::ads::AdService& AdsManager::sdk() const { return engine().get<engine::ads::AdService>(); }

bool AdsManager::showAdSwitch() const {
    // Without a remote configuration manager nothing has switched ads on.
    RemoteConfigManager* remote = RemoteConfigManager::Instance().get();
    return remote && remote->showAd;
}

void AdsManager::Logs(const std::string& log) {
    if (debugLogEnable) engine().log().write(log);
}

void AdsManager::raiseImpression(const char* label) {
    if (AdImpression_FireBaseEvent.listenerCount() > 0) AdImpression_FireBaseEvent.raise(label);
}

// Only the first banner has a backdrop, so the state of the other banners does not matter here.
// With the backdrop setting off, both objects keep whatever state the scene gave them.
void AdsManager::syncBackdrops() {
    const auto* ads = engine().find<engine::ads::AdService>();
    if (!isShowBanner_mRec_BG || !ads) return;
    // A slot that found no ad (no fill, offline) shows nothing, and neither may the frame around it.
    if (bannerBack) bannerBack->setActive(!applovin_Banner_Id.empty() && ads->isOnScreen(applovin_Banner_Id.front()));
    if (mRecBack) mRecBack->setActive(ads->isOnScreen(applovin_mRecBanner_Id));
}

// Only NotReachable counts as offline; a reachability value the switch does not know is treated as
// online, so it cannot hold the ads back.
bool AdsManager::CheckInternetStatus() {
    if (!checkInternetConnection) return true;
    switch (engine().get<engine::Application>().reachability()) {
        case engine::Reachability::NotReachable: Logs("Not reachable"); return false;
        case engine::Reachability::ViaCarrier: Logs("Reachable via carrier"); break;
        case engine::Reachability::ViaLocalNetwork: Logs("Reachable via wifi"); break;
        default: Logs("Default internet status true"); break;
    }
    return true;
}

// May run more than once, for example from a recheck and again when the dialog closes a second
// later. InitAds ignores repeats, and the isInvoking test keeps a second scene load from being
// queued while one is waiting.
void AdsManager::StartInitializationProcessOfAds() {
    SetBannerImageSize();
    InitAds();
    if (!isInvoking("LoadNextScene")) invoke("LoadNextScene", sceneLoadDelayTime);
}

void AdsManager::InitAds() {
    // The SDK starts once per run. A second start (the dialog hidden again while the SDK is still
    // coming up) would subscribe the ready handler again and replay the whole start-up ad sequence.
    if (sdkStartRequested_) return;
    // Set before any SDK call, so a repeated request is refused even while initialisation is still
    // in progress; isInitialized() could not tell that state apart from never started.
    sdkStartRequested_ = true;
    Logs("InitApplovin At Adsmanager");
    // The handler and the key go in before initialize(), so the ready event finds its listener
    // even if it comes at once.
    sdk().sdkInitialized.subscribe(this, &AdsManager::OnSdkInitialized);
    sdk().setSdkKey(applovin_SDK_key);
    sdk().initialize();
}

// The app open ad is requested ahead of the timed sequence because it is the first full-screen ad
// to be shown, about six seconds later.
void AdsManager::OnSdkInitialized(engine::ads::SdkConfiguration) {
    if (isTestingAds) sdk().showMediationDebugger();
    LoadAppOpenAd();
    startRoutine(initallAds());
}

// Counted from the ready event in real time: banners at 2 s, the MREC at 3 s, interstitial loading
// from 4 s, the app open ad at 6 s and the rewarded video at 8 s. The interstitial routine runs
// alongside and is not awaited, so a long list of units does not delay the later steps.
engine::Routine AdsManager::initallAds() {
    co_await engine::WaitRealtime{2.0};
    Initialize_Banner();
    co_await engine::WaitRealtime{1.0};
    InitializeMRecAds();
    co_await engine::WaitRealtime{1.0};
    startRoutine(Request_Interstitial());
    co_await engine::WaitRealtime{2.0};
    ShowAppOpenAd();
    co_await engine::WaitRealtime{2.0};
    RequestRewardedVideo();
}

// Acts only while scene 0 is current. If the player has already moved on, or the delayed call is
// queued again later in the run, the current scene is left alone.
void AdsManager::LoadNextScene() {
    engine::Scene* scene = engine().scenes().current();
    if (scene && scene->buildIndex() == 0) engine().scenes().requestLoad(1);
}

// 160 dpi is the density at which one unit equals one pixel. At 240 dpi, 320 units become 320 *
// 240 / 160 = 480 pixels and 40 units become 60.
float AdsManager::GetBannerSize(int size) const {
    float dpi = engine().get<engine::Application>().screenDensity();
    float pixels = dpi * static_cast<float>(size) / 160.0f;
    // The default rounding mode sends exact halves to the even neighbour (82.5 -> 82, 81.5 -> 82).
    return std::nearbyint(pixels);
}

void AdsManager::SetBannerImageSize() {
    if (!isShowBanner_mRec_BG) return;
    if (bannerBack)
        if (auto* rect = bannerBack->getComponent<engine::UiRect>()) rect->sizeDelta = {GetBannerSize(320), GetBannerSize(40)};
    if (mRecBack)
        if (auto* rect = mRecBack->getComponent<engine::UiRect>()) rect->sizeDelta = {GetBannerSize(250), GetBannerSize(250)};
}

bool AdsManager::validBanner(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < applovin_Banner_Id.size();
}

bool AdsManager::validInterstitial(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < applovin_Interstitial_Id.size();
}

// Positions pair with ids by index, and the position list may be shorter: with three ids and one
// position, banner 0 uses its own and banners 1 and 2 go to the bottom. The background is fully
// transparent, so only the ad and the backdrop are seen.
void AdsManager::Initialize_Banner() {
    Logs("Initialize Applovin Banner At Adsmanager");
    for (std::size_t i = 0; i < applovin_Banner_Id.size(); ++i) {
        const std::string& id = applovin_Banner_Id[i];
        // A banner without a position of its own goes where phones put banners, at the bottom.
        AdPosition position = i < applovin_BannerPosition.size() ? applovin_BannerPosition[i] : AdPosition::BottomCenter;
        sdk().createBanner(id, position);
        sdk().setBannerExtraParameter(id, "adaptive_banner", "true");
        sdk().setBannerBackgroundColor(id, {0.0f, 0.0f, 0.0f, 0.0f});
    }
}

// The remote switch is tested here and not in the index overload. Internal callers that bring the
// banner back, after an MREC or an app open ad, use this version and so respect the switch.
void AdsManager::ShowBanner() {
    if (!showAdSwitch() || applovin_Banner_Id.empty()) return;
    ShowBanner(0);
}

void AdsManager::ShowBanner(int index) {
    if (!validBanner(index)) {
        Logs("Index Out of bounds");
        return;
    }
    Logs("Show Applovin Banner At Adsmanager");
    sdk().showBanner(applovin_Banner_Id[static_cast<std::size_t>(index)]);
    // Raised for the request itself; whether the slot has an ad to display is not consulted. An
    // index out of range has returned before this point and raises nothing.
    raiseImpression("Banner");
    syncBackdrops();
}

std::optional<engine::ads::AdRect> AdsManager::BannerLayout() const {
    if (applovin_Banner_Id.empty()) return std::nullopt;
    return sdk().bannerLayout(applovin_Banner_Id.front());
}

void AdsManager::HideBanner() {
    Logs("Hide Applovin Banner At Adsmanager");
    if (!applovin_Banner_Id.empty()) sdk().hideBanner(applovin_Banner_Id[0]);
    syncBackdrops();
}

void AdsManager::HideBanner(int index) {
    Logs("Hide Applovin Banner At Adsmanager");
    if (validBanner(index))
        sdk().hideBanner(applovin_Banner_Id[static_cast<std::size_t>(index)]);
    else
        Logs("Index Out of bounds");
    syncBackdrops();
}

void AdsManager::HideAllBanner() {
    Logs("Hide Applovin Banner At Adsmanager");
    for (const std::string& id : applovin_Banner_Id) sdk().hideBanner(id);
    syncBackdrops();
}

void AdsManager::InitializeMRecAds() {
    Logs("Initialize Applovin mRecBanner At Adsmanager");
    sdk().createMRec(applovin_mRecBanner_Id, applovin_mRecBanner_Position);
}

// The MREC and banner 0 take turns: showing one hides the other, and Hide_mRecBanner reverses the
// swap. With the switch off this returns before touching the banner. Banners other than the first
// are not part of the swap.
void AdsManager::Show_mRecBanner() {
    if (!showAdSwitch()) return;
    Logs("Show Applovin mRecBanner At Adsmanager");
    sdk().showMRec(applovin_mRecBanner_Id);
    raiseImpression("MRect");
    syncBackdrops();
    HideBanner();
}

void AdsManager::Hide_mRecBanner() {
    Logs("Hide Applovin mRecBanner At Adsmanager");
    sdk().hideMRec(applovin_mRecBanner_Id);
    syncBackdrops();
    ShowBanner();
}

engine::Routine AdsManager::Request_Interstitial() {
    Logs("Request Applovin Interstitial At Adsmanager");
    // Copied because the routine is suspended between loads; a change to the member list in the
    // meantime would otherwise invalidate the loop. Loads are spaced a second apart, so the third
    // unit is requested three seconds after the start.
    const std::vector<std::string> ids = applovin_Interstitial_Id;
    for (const std::string& id : ids) {
        co_await engine::WaitRealtime{1.0};
        Logs("loading Applovin Interstitial id : " + id);
        sdk().loadInterstitial(id);
    }
}

void AdsManager::Request_Interstitial(const std::string& adUnit) {
    Logs("Request Applovin Interstitial At Adsmanager ");
    sdk().loadInterstitial(adUnit);
}

// Shows the first unit if it is ready and otherwise only logs; no load is requested from here.
void AdsManager::ShowInterstitial() {
    Logs("ShowAppLovin Interstitial At Adsmanager");
    if (applovin_Interstitial_Id.empty() || !sdk().isInterstitialReady(applovin_Interstitial_Id[0])) {
        Logs("ShowAppLovin Interstitial is Not ready");
        return;
    }
    Logs("ShowAppLovin Interstitial is ready");
    showReadyInterstitial(applovin_Interstitial_Id[0]);
}

void AdsManager::ShowInterstitial(int index) {
    Logs("ShowAppLovin Interstitial At Adsmanager");
    if (!validInterstitial(index)) {
        Logs("Index Out Of Bounds");
        return;
    }
    const std::string& id = applovin_Interstitial_Id[static_cast<std::size_t>(index)];
    if (!sdk().isInterstitialReady(id)) {
        Logs("Applovin Interstitial is not ready yet");
        return;
    }
    Logs("Applovin Interstitial is ready");
    showReadyInterstitial(id);
}

// Expects a unit already found ready. With the splash on, the ad appears a second later, but the
// impression is raised now, once per accepted request.
void AdsManager::showReadyInterstitial(const std::string& adUnitId) {
    // A second ask within the splash's second (a button pressed twice in one frame) would show nothing
    // more, yet count as a second impression.
    if (interstitialsBehindSplash_.contains(adUnitId)) return;
    if (isShowLoadingAdSplash) {
        if (LoadingAd_Splash) LoadingAd_Splash->setActive(true);
        // Marked before the routine starts, as it is the routine that removes the mark. The unit
        // still reads as ready during the wait, so readiness alone would let a second request
        // through.
        interstitialsBehindSplash_.insert(adUnitId);
        startRoutine(showInterStatial(adUnitId));
    } else {
        sdk().showInterstitial(adUnitId);
    }
    raiseImpression("Interstitial");
}

// Takes the id by value, since a reference could dangle across the wait. The splash is hidden and
// the mark removed before the show, so a later request for the same unit is judged on readiness
// again.
engine::Routine AdsManager::showInterStatial(std::string id) {
    co_await engine::WaitRealtime{1.0};
    if (LoadingAd_Splash) LoadingAd_Splash->setActive(false);
    interstitialsBehindSplash_.erase(id);
    sdk().showInterstitial(id);
}

void AdsManager::RequestRewardedVideo() {
    Logs("InitApplovin RewardedVideo At Adsmanager");
    sdk().loadRewarded(applovin_RewardedVideo_Id);
}

// When no video is ready nothing is shown and no impression is raised, so a caller that needs to
// know should ask CheckRewardedVideoIsAvailable first.
void AdsManager::ShowRewardedVideo(std::string placement) {
    Logs("ShowAppLovin Rewarded Video At Adsmanager");
    if (!sdk().isRewardedReady(applovin_RewardedVideo_Id)) return;
    sdk().showRewarded(applovin_RewardedVideo_Id, placement);
    raiseImpression("RewardedVideo");
}

bool AdsManager::CheckRewardedVideoIsAvailable() {
    Logs("Check_ApplovinRewardedVideo At Adsmanager");
    return sdk().isRewardedReady(applovin_RewardedVideo_Id);
}

void AdsManager::LoadAppOpenAd() {
    // One close handler for the run: each extra one would bring the banner back and reload once more.
    if (!appOpenHandlerSubscribed_) {
        sdk().appOpenHidden.subscribe(this, &AdsManager::OnAppOpenDismissedEvent);
        appOpenHandlerSubscribed_ = true;
    }
    sdk().loadAppOpen(applovin_AppopenAd_Id);
}

// If the ad is not ready, a load is requested for a later occasion and the banners stay up. They
// are hidden only once a show is certain to be asked for, and OnAppOpenDismissedEvent brings the
// first one back.
void AdsManager::ShowAppOpenAd() {
    if (!showAdSwitch()) return;
    if (!sdk().isAppOpenReady(applovin_AppopenAd_Id)) {
        Logs("app open ad not  ready yet");
        sdk().loadAppOpen(applovin_AppopenAd_Id);
        return;
    }
    Logs("show app open ad");
    HideAllBanner();
    sdk().showAppOpen(applovin_AppopenAd_Id);
    raiseImpression("AppOpen");
}

void AdsManager::OnAppOpenDismissedEvent(std::string, engine::ads::AdInfo) {
    ShowBanner();
    sdk().loadAppOpen(applovin_AppopenAd_Id);
}

void AdsManager::OnApplicationFocus(bool focus) {
    Logs(std::string("application focus status : ") + (focus ? "True" : "False"));
    auto& app = engine().get<engine::Application>();
    if (!focus) {
        didBecomeUnfocused = true;
        timeAppBecameUnfocused = app.now();
        return;
    }
    // False until focus has been lost once, so a focus event at launch is not measured against a
    // departure time that was never recorded.
    if (didBecomeUnfocused) {
        // The whole time away counts: minutes and hours away are longer than ten seconds too.
        auto away = std::chrono::duration_cast<std::chrono::seconds>(app.now() - timeAppBecameUnfocused);
        Logs("span : " + std::to_string(away.count()));
        // The cast drops fractions: 10.9 s away counts as 10 and shows nothing, while 11 s does.
        if (away > std::chrono::seconds(10)) ShowAppOpenAd();
    }
    startRoutine(CheckForInternetNonAvailbilityDialoge_WithDelay(1.0f));
}

// Hiding the dialog doubles as the retry for a start that was held back offline. Passing false
// while the SDK is not yet ready is harmless, because the start-up steps guard themselves against
// repeats.
void AdsManager::CheckForInternetNonAvailbilityDialoge(bool isActive) {
    if (internetStatusDialoge) internetStatusDialoge->setActive(isActive);
    if (!isActive && !sdk().isInitialized()) {
        Logs("sdk not initialized");
        StartInitializationProcessOfAds();
    }
}

// Checks twice, since a connection may take a moment to return after the app regains focus. With a
// delay of 1 the checks come after 1 s and 4 s, and each one shows or hides the dialog to match.
engine::Routine AdsManager::CheckForInternetNonAvailbilityDialoge_WithDelay(float delay) {
    co_await engine::WaitSeconds{delay};
    CheckForInternetNonAvailbilityDialoge(!CheckInternetStatus());
    co_await engine::WaitSeconds{3.0};
    CheckForInternetNonAvailbilityDialoge(!CheckInternetStatus());
}

// While still offline this changes nothing. Once online, the status object shows the connected
// look for a second before the dialog closes.
void AdsManager::RecheckInternetConnection(engine::ObjectRef connected) {
    if (!CheckInternetStatus()) return;
    if (!sdk().isInitialized()) StartInitializationProcessOfAds();
    setStatusLook(connected, true);
    startRoutine(internetDialogeDisable(connected));
}

engine::Routine AdsManager::internetDialogeDisable(engine::ObjectRef obj) {
    co_await engine::WaitRealtime{1.0};
    CheckForInternetNonAvailbilityDialoge(false);
    // Restored after the dialog is hidden, so its next appearance starts with the not connected
    // look.
    setStatusLook(obj, false);
}

// Relies on child order: child 0 is the mark shown only when offline, child 1 the caption. The
// image, the mark and the caption are each optional, and a missing one is skipped.
void AdsManager::setStatusLook(const engine::ObjectRef& status, bool connected) {
    if (!status) return;
    const glm::vec4& colour = connected ? kConnectedColour : kNotConnectedColour;
    if (auto* image = status->getComponent<engine::UiImage>()) image->color = colour;
    if (engine::SceneObject* mark = status->child(0)) mark->setActive(!connected);
    if (engine::SceneObject* caption = status->child(1))
        if (auto* text = caption->getComponent<engine::UiText>()) {
            text->color = colour;
            text->text = connected ? "CONNECTED" : "NOT CONNECTED!";
        }
}

// Covers the banners and the MREC; interstitial, rewarded and app open units are not touched.
void AdsManager::DestroyAllAds() {
    Logs("Destroy All Ads");
    for (const std::string& id : applovin_Banner_Id) sdk().destroyBanner(id);
    sdk().destroyMRec(applovin_mRecBanner_Id);
    syncBackdrops();
}

void AdsManager::RateUs() { engine().get<engine::Application>().openUrl(rateUsLink); }
void AdsManager::MoreApps() { engine().get<engine::Application>().openUrl(moreAppsLink); }
void AdsManager::PrivacyPolicy() { engine().get<engine::Application>().openUrl(PrivacyPolicyURL); }
