#include "scenes/AdsmanagerTemplate.h"

#include "PluginExtras/Scripts/AdsManager.h"
#include "PluginExtras/Scripts/ApplovinCustomEvents.h"
#include "PluginExtras/Scripts/ServiceSettings.h"
#include "platform/ads/AdLayout.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "scenes/AdTestPanel.h"
#include "scenes/UiParts.h"

namespace {

// Above the scenes' own canvases, below the ads themselves (drawn by the ad layer over everything).
constexpr int kCanvasOrder = 900;
const glm::vec4 kPanelColour{0.05f, 0.06f, 0.09f, 0.85f};
const glm::vec4 kSplashColour{0.03f, 0.04f, 0.07f, 0.92f};
const glm::vec4 kWhite{1.0f};

/// The anchor (and pivot) of a panel that sits behind an ad at this screen position; the UI measures up.
glm::vec2 anchorOf(engine::ads::AdPosition position) {
    glm::vec2 down = engine::ads::AdLayout::anchorFraction(position);
    return {down.x, 1.0f - down.y};
}

void fill(AdsManager& ads, const ServiceSettings::AdManagerSettings& s) {
    ads.isTestingAds = s.isTestingAds;
    ads.debugLogEnable = s.debugLogEnable;
    ads.sceneLoadDelayTime = s.sceneLoadDelayTime;
    ads.checkInternetConnection = s.checkInternetConnection;
    ads.isShowLoadingAdSplash = s.isShowLoadingAdSplash;
    ads.isShowBanner_mRec_BG = s.isShowBanner_mRec_BG;
    ads.applovin_SDK_key = s.sdkKey;
    ads.applovin_AppopenAd_Id = s.appOpenId;
    ads.applovin_Banner_Id = s.bannerIds;
    ads.applovin_BannerPosition = s.bannerPositions;
    ads.applovin_mRecBanner_Id = s.mrecId;
    ads.applovin_mRecBanner_Position = s.mrecPosition;
    ads.applovin_Interstitial_Id = s.interstitialIds;
    ads.applovin_RewardedVideo_Id = s.rewardedId;
    ads.rateUsLink = s.rateUsLink;
    ads.moreAppsLink = s.moreAppsLink;
    if (!s.privacyPolicyUrl.empty()) ads.PrivacyPolicyURL = s.privacyPolicyUrl;
}

}  // namespace

void buildAdsmanager(engine::SceneObject& root) {
    const ServiceSettings* settings = root.engine().find<ServiceSettings>();
    ServiceSettings::AdManagerSettings values = settings ? settings->adManager : ServiceSettings::AdManagerSettings{};

    auto& ads = root.addComponent<AdsManager>();
    root.addComponent<ApplovinCustomEvents>();
    fill(ads, values);

    engine::SceneObject& canvas = root.createChild("AdsCanvas");
    canvas.addComponent<engine::UiCanvas>().sortOrder = kCanvasOrder;
    engine::ads::AdPosition bannerAt =
        values.bannerPositions.empty() ? engine::ads::AdPosition::BottomCenter : values.bannerPositions.front();
    glm::vec2 bannerAnchor = anchorOf(bannerAt);
    glm::vec2 mrecAnchor = anchorOf(values.mrecPosition);
    // The backdrops are sized in screen pixels from the density, as the ads are: on the scaled canvas they
    // came out larger than the banner on a phone and smaller on a desktop, reaching over the HUD.
    engine::SceneObject& backdrops = canvas.createChild("Backdrops");
    auto& pixels = backdrops.addComponent<engine::UiCanvas>();
    pixels.sortOrder = kCanvasOrder - 1;
    pixels.setConstantPixelSize(true);
    ads.bannerBack = &uiparts::panel(backdrops, "BannerBack", bannerAnchor, {0, 0}, {320, 40}, kPanelColour, false);
    ads.mRecBack = &uiparts::panel(backdrops, "MRecBack", mrecAnchor, {0, 0}, {250, 250}, kPanelColour, false);

    engine::SceneObject& splash = uiparts::fullPanel(canvas, "LoadingAdSplash", kSplashColour, false);
    uiparts::label(splash, "Caption", "Loading ad...", {0.5f, 0.5f}, {0, 0}, {600, 60}, 36.0f, kWhite);
    ads.LoadingAd_Splash = &splash;
    adtestpanel::build(canvas);
}

void registerAdsmanagerTemplate(engine::ObjectTemplates& templates) { templates.add("Adsmanager", buildAdsmanager); }
