#include "scenes/SplashScene.h"

#include "PluginExtras/Scripts/AdsManager.h"
#include "PluginExtras/Scripts/FireBaseManager.h"
#include "PluginExtras/Scripts/RemoteConfigManager.h"
#include "PluginExtras/Scripts/ServiceSettings.h"
#include "Scripts/SplashProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPalette.h"
#include "platform/ui/UiText.h"
#include "scenes/AdsmanagerTemplate.h"
#include "scenes/UiParts.h"

namespace {

using engine::ui_palette::kAccent;
using engine::ui_palette::kDarkText;
using engine::ui_palette::kPlay;

const glm::vec4 kBackground{0.07f, 0.10f, 0.18f, 1.0f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
const glm::vec4 kCard{0.95f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The switches are copied once, so later changes to ServiceSettings do not reach this component.
void addRemoteConfigManager(engine::Scene& scene, const ServiceSettings::RemoteSwitches& switches) {
    auto& remote = scene.createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
    remote.showAd = switches.showAd;
    remote.showCutScene = switches.showCutScene;
    remote.skipSelectionScreens = switches.skipSelectionScreens;
    remote.fetchData_SceneNames = switches.fetchSceneNames;
}

void addSplashScreen(engine::SceneObject& canvas, AdsManager& ads) {
    engine::SceneObject& screen = uiparts::fullPanel(canvas, "SplashScreen", kBackground);
    uiparts::panel(screen, "Stripe", {0.5f, 0.5f}, {0, 40}, {560, 8}, kAccent);
    uiparts::label(screen, "Title", "STUNT & PARK", {0.5f, 0.5f}, {0, 110}, {900, 110}, 96.0f, kWhite);
    uiparts::label(screen, "Tagline", "Loops, jumps and tight parking bays", {0.5f, 0.5f}, {0, -10}, {900, 50}, 32.0f,
                   {0.8f, 0.85f, 0.95f, 1.0f});
    uiparts::label(screen, "Loading", "Loading...", {0.5f, 0.0f}, {0, 60}, {600, 50}, 30.0f, kWhite);
    engine::SceneObject& track = uiparts::panel(screen, "Progress", {0.5f, 0.0f}, {0, 40}, {600, 12}, kDim);
    // Fills over the wait for the menu, so the long splash shows it is alive.
    auto& fill = *uiparts::panel(track, "Fill", {0.5f, 0.5f}, {0, 0}, {596, 8}, kAccent).getComponent<engine::UiImage>();
    fill.fill = engine::UiFill::Horizontal;
    fill.setFillAmount(0.0f);
    auto& progress = screen.addComponent<SplashProgress>();
    progress.ads = &ads;
    progress.bar = &fill;
}

/// The dialog shown while the game waits for a connection. Its status object (an image with a mark
/// and a caption) is what the retry button hands to the ad manager.
engine::SceneObject& addInternetDialog(engine::SceneObject& canvas, AdsManager& ads) {
    engine::SceneObject& dialog = uiparts::fullPanel(canvas, "InternetDialog", kDim, false);
    engine::SceneObject& card = uiparts::panel(dialog, "Card", {0.5f, 0.5f}, {0, 0}, {640, 400}, kCard);
    uiparts::label(card, "Title", "No internet connection", {0.5f, 1.0f}, {0, -40}, {600, 60}, 40.0f, kDarkText);
    uiparts::label(card, "Message", "Connect to the internet, then tap Retry.", {0.5f, 1.0f}, {0, -100}, {600, 40},
                   26.0f, kDarkText);
    // A coloured dot with a mark in it, and the caption beside it on the card (the caption takes the
    // dot's colour, so it cannot sit on the dot).
    engine::SceneObject& status = uiparts::panel(card, "Status", {0.5f, 0.5f}, {-150, -10}, {56, 56}, kRed);
    status.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    uiparts::label(status, "Mark", "!", {0.5f, 0.5f}, {0, 0}, {56, 56}, 40.0f, kWhite);
    // The caption is pinned by its left edge to the dot's left edge. An offset of 76 less the
    // dot's width of 56 leaves a gap of 20.
    auto& caption = uiparts::label(status, "Label", "NOT CONNECTED!", {0.0f, 0.5f}, {76, 0}, {300, 56}, 32.0f, kRed);
    caption.getComponent<engine::UiText>()->align = engine::TextAlign::Left;
    // The handler is found by its name as a string, so the compiler will not notice if the method
    // is renamed. The path of the status object is taken now, after it has been attached to the
    // card; renaming or moving it or its parents later would leave the button with an old path.
    uiparts::captionedButton(card, "RetryButton", "RETRY", {0.5f, 0.0f}, {0, 40}, {260, 80}, kPlay, 36.0f, kWhite)
        .onClick.bind(&ads, "RecheckInternetConnection", {status.path()});
    return dialog;
}

}  // namespace

void buildSplashScene(engine::Scene& scene) {
    const ServiceSettings* found = scene.engine().find<ServiceSettings>();
    ServiceSettings settings = found ? *found : ServiceSettings{};

    // The remote switch must exist before the ad manager's first gated show.
    addRemoteConfigManager(scene, settings.remoteSwitches);
    scene.createObject("FireBaseManager").addComponent<FireBaseManager>();
    engine::SceneObject& adsObject = scene.createObject("Adsmanager");
    buildAdsmanager(adsObject);
    AdsManager& ads = *adsObject.getComponent<AdsManager>();

    engine::SceneObject& canvas = scene.createObject("SplashCanvas");
    canvas.addComponent<engine::UiCanvas>();
    addSplashScreen(canvas, ads);
    ads.internetStatusDialoge = &addInternetDialog(canvas, ads);
}
