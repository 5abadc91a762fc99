#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/EventManager.h"
#include "Scripts/GameSettings.h"
#include "Scripts/Menu_EventManager.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/Menu_UI_Manager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/StandardClips.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "scenes/MenuScene.h"
#include "tests/PluginExtras/ServicesFixture.h"

namespace menutest {

/// Writes what the menu's handlers raise, in order: "request 6" for a panel request, "click" for a click.
class MenuJournal : public engine::Trackable {
public:
    MenuJournal() {
        Menu_EventManager::CurrentPanelStateEvent.subscribe(this, &MenuJournal::request);
        EventManager::ClickSoundEvent.subscribe(this, &MenuJournal::click);
    }
    ~MenuJournal() override {
        Menu_EventManager::CurrentPanelStateEvent.unsubscribe(this, &MenuJournal::request);
        EventManager::ClickSoundEvent.unsubscribe(this, &MenuJournal::click);
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(lines_);
        return out;
    }

private:
    void request(eMenuPanelState s) { lines_.push_back("request " + std::to_string(static_cast<int>(s))); }
    void click() { lines_.push_back("click"); }
    std::vector<std::string> lines_;
};

/// The game's real menu scene behind the splash's real services (ads, remote switch), with an in-memory
/// store and a silent sound device. The splash hands over to the menu after `menuAfterSeconds`: long
/// enough for every ad to be loaded, or so short that none is.
class MenuFixture : public servicestest::ServicesFixture {
protected:
    engine::MemoryPrefsStore* prefs = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::UiEventSystem* pointers = nullptr;
    MenuJournal journalOfMenu;

    void SetUp() override {
        ServicesFixture::SetUp();
        pointers = &engine.services().add(std::make_unique<engine::UiEventSystem>());
        auto& store = engine.services().add(std::make_unique<engine::MemoryPrefsStore>());
        engine.services().alias<engine::PrefsStore>(store);
        prefs = &store;
        audio = &engine::AudioSystem::install(engine, std::make_unique<engine::HeadlessAudioBackend>());
        engine::StandardClips::addTo(*audio);
    }
    void TearDown() override { Menu_UI_Controllers::modeSelectionState = static_cast<eModeState>(0); }

    void enterMenu(float menuAfterSeconds = 12.0f) {
        settings.adManager.sceneLoadDelayTime = menuAfterSeconds;
        start();
        engine.scenes().registerScene(1, "Menu", buildMenuScene);
        run(menuAfterSeconds + 0.1);
        ASSERT_EQ(sceneIndex(), 1);
        journalOfMenu.take();
        interstitialMark = count(kInterstitialAsked);
    }

    Menu_UI_Controllers& controllers() { return *find("MenuControllers")->getComponent<Menu_UI_Controllers>(); }
    Menu_UI_Manager& panels() { return *find("MenuManager")->getComponent<Menu_UI_Manager>(); }
    GameSettings& gameSettings() { return *find("GameSettings")->getComponent<GameSettings>(); }
    engine::SceneObject* find(const std::string& path) {
        engine::Scene& s = *engine.scenes().current();
        const auto slash = path.find('/');
        engine::SceneObject* root = s.findRoot(path.substr(0, slash));
        return root && slash != std::string::npos ? root->findPath(path.substr(slash + 1)) : root;
    }
    /// Presses a button of the menu by its path under the canvas, as a finger would, and lets a frame pass.
    void press(const std::string& button) {
        engine::SceneObject* o = find("MenuCanvas/" + button);
        ASSERT_NE(o, nullptr) << button;
        o->getComponent<engine::UiButton>()->click();
        frames(1);
    }
    void backKey() {
        engine.get<engine::Input>().keyEvent(engine::Key::Escape, true);
        frames(1);
        engine.get<engine::Input>().keyEvent(engine::Key::Escape, false);
        frames(1);
    }
    /// Interstitials the menu asked the ad manager for since the menu started (or the last call).
    int interstitialsAsked() {
        collect();
        const int now = count(kInterstitialAsked);
        const int asked = now - interstitialMark;
        interstitialMark = now;
        return asked;
    }
    std::string text(const std::string& path) { return find(path)->getComponent<engine::UiText>()->text; }
    bool shown(const std::string& path) { return find(path)->activeSelf(); }

private:
    static constexpr const char* kInterstitialAsked = "ShowAppLovin Interstitial At Adsmanager";
    int interstitialMark = 0;
};

}  // namespace menutest
