/*
 * Lays out a two-column grid of buttons that run ad operations on one TestAds component, and shows
 * or hides that panel on request. Clicks reach TestAds through operation names held in a table,
 * while toggling looks the panel up afresh through the AdsManager instance, so callers keep no
 * pointer to it.
 */
#include "scenes/AdTestPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "PluginExtras/Scripts/AdsManager.h"
#include "PluginExtras/Scripts/TestAds.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "scenes/UiParts.h"

namespace adtestpanel {

namespace {

const glm::vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.9f};
const glm::vec4 kButton{0.20f, 0.42f, 0.85f, 1.0f};
const glm::vec4 kWhite{1.0f};
const glm::vec2 kButtonSize{300.0f, 54.0f};

// One button's row: `operation` and `args` go to the click binding as text, so a changed operation
// name must be changed here too.
struct Entry {
    const char* name;
    const char* caption;
    const char* operation;
    engine::TextArgs args;
};

// Anchored to the parent's top centre, so a negative y in `position` moves the button down.
engine::SceneObject& button(engine::SceneObject& parent, const char* name, const char* caption, glm::vec2 position) {
    return uiparts::captionedButton(parent, name, caption, {0.5f, 1.0f}, position, kButtonSize, kButton, 24.0f, kWhite)
        .object();
}

}  // namespace

engine::SceneObject& build(engine::SceneObject& canvas) {
    engine::SceneObject& panel = uiparts::fullPanel(canvas, "AdTestPanel", kBackdrop, false);
    auto& tests = panel.addComponent<TestAds>();
    uiparts::label(panel, "Title", "Ad test panel", {0.5f, 1.0f}, {0, -20}, {600, 50}, 34.0f, kWhite);

    const std::vector<Entry> entries = {
        {"ShowBanner", "Show banner", "showbanner", {}},
        {"ShowBanner0", "Show banner 0", "showbannerAt", {"0"}},
        {"HideBanners", "Hide banners", "hidebanner", {}},
        {"ShowMRec", "Show MREC", "showmRecbanner", {}},
        {"HideMRec", "Hide MREC", "hidemRecbanner", {}},
        {"ShowInterstitial", "Interstitial", "showInterstitial", {}},
        {"ShowInterstitial1", "Interstitial 1", "showInterstitialAt", {"1"}},
        {"ShowRewarded", "Rewarded video", "showrewardedVideo", {}},
        {"ShowRewardedGiftbox", "Rewarded (giftbox)", "showrewardedVideoWithparameter", {}},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        float column = i % 2 == 0 ? -160.0f : 160.0f;
        // Integer division puts two entries on each row: entry 3 lands in the right column at -90
        // - 66 * 1 = -156.
        float row = -90.0f - 66.0f * static_cast<float>(i / 2);
        engine::SceneObject& made = button(panel, entries[i].name, entries[i].caption, {column, row});
        made.getComponent<engine::UiButton>()->onClick.bind(&tests, entries[i].operation, entries[i].args);
    }
    // Nine entries leave the right half of row 4 free, at y = -354; a tenth would land on this
    // button.
    engine::SceneObject& close = button(panel, "Close", "Close", {160.0f, -90.0f - 66.0f * 4.0f});
    engine::Handle<engine::SceneObject> self(&panel);
    close.getComponent<engine::UiButton>()->onClick.listen([self] {
        if (self) self->setActive(false);
    });
    return panel;
}

// The path repeats the object names given in buildAdsmanager and build, so renaming either one
// breaks the lookup.
engine::SceneObject* find(engine::Engine&) {
    AdsManager* ads = AdsManager::Instance.get();
    return ads ? ads->object().findPath("AdsCanvas/AdTestPanel") : nullptr;
}

bool toggle(engine::Engine& engine) {
    engine::SceneObject* panel = find(engine);
    if (!panel) return false;
    panel->setActive(!panel->activeSelf());
    return true;
}

engine::SceneObject& addToggleButton(engine::SceneObject& canvas) {
    auto& made = uiparts::captionedButton(canvas, "AdTestToggle", "ADS", {0.0f, 0.0f}, {262.0f, 6.0f}, {72.0f, 36.0f},
                                          {0.3f, 0.3f, 0.3f, 0.6f}, 18.0f, kWhite);
    engine::Engine* engine = &canvas.engine();
    // With no panel to find, toggle returns false and the click does nothing.
    made.onClick.listen([engine] { toggle(*engine); });
    made.object().setActive(false);
    return made.object();
}

}  // namespace adtestpanel
