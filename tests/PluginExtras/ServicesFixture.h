#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PluginExtras/Scripts/AdsManager.h"
#include "PluginExtras/Scripts/RemoteConfigManager.h"
#include "PluginExtras/Scripts/ServiceSettings.h"
#include "platform/ads/InProcessAdService.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiScreen.h"
#include "scenes/AdsmanagerTemplate.h"

namespace servicestest {

/// One log line and the real time (seconds since the fixture's engine started) it was written at.
struct Stamped {
    double at;
    std::string line;
};

/// An engine with the application, input, screen and in-process ad network of the game, the ad
/// manager's settings of a small test setup (two banners, an MREC, two interstitial units, a rewarded
/// and an app-open unit; debug logs on), a splash scene (0) that `buildSplash` fills, and a menu (1).
/// Frames are 1/60 s; every log line is kept with the time it appeared.
class ServicesFixture : public ::testing::Test {
protected:
    engine::Log log{engine::Log::Echo::None, 100000};
    engine::Engine engine{log};
    ServiceSettings settings = testSettings();
    engine::Application* app = nullptr;
    engine::ads::InProcessAdService* ads = nullptr;
    std::vector<Stamped> journal;
    std::vector<std::string> opened;  ///< links handed to the system browser
    /// Whether the splash gets a remote configuration manager, and its starting switch.
    bool withRemoteConfig = true;
    bool showAd = true;
    std::function<void(engine::Scene&)> extraSplash = [](engine::Scene&) {};

    static ServiceSettings testSettings() {
        ServiceSettings s;
        auto& m = s.adManager;
        m.debugLogEnable = true;
        m.sdkKey = "test-key-0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789_xyz";
        m.bannerIds = {"banner-0", "banner-1"};
        m.bannerPositions = {engine::ads::AdPosition::BottomCenter, engine::ads::AdPosition::TopCenter};
        m.mrecId = "mrec-0";
        m.interstitialIds = {"inter-0", "inter-1"};
        m.rewardedId = "rewarded-0";
        m.appOpenId = "appopen-0";
        m.rateUsLink = "https://example.org/rate";
        m.moreAppsLink = "https://example.org/more";
        m.privacyPolicyUrl = "https://example.org/privacy";
        return s;
    }

    void SetUp() override {
        auto& services = engine.services();
        services.add(std::make_unique<engine::Input>());
        app = &services.add(std::make_unique<engine::Application>(log));
        app->setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        app->forceReachability(engine::Reachability::ViaLocalNetwork);
        services.add(std::make_unique<engine::UiScreen>());
    }

    /// Adds the ad network and the settings, loads the splash scene and runs its first frame.
    void start() {
        auto& services = engine.services();
        services.add(std::make_unique<ServiceSettings>(settings));
        ads = &services.add(std::make_unique<engine::ads::InProcessAdService>(engine, settings.adNetwork));
        services.alias<engine::ads::AdService>(*ads);
        registerAdsmanagerTemplate(engine.templates());
        engine.scenes().registerScene(0, "Splash", [this](engine::Scene& scene) { buildSplash(scene); });
        engine.scenes().registerScene(1, "Menu", [](engine::Scene&) {});
        engine.scenes().registerScene(2, "Gameplay", [](engine::Scene&) {});
        ASSERT_TRUE(engine.loadSceneNow(0));
        frames(1);  // the scene's first frame, where the managers start
    }

    void buildSplash(engine::Scene& scene) {
        if (withRemoteConfig)
            scene.createObject("RemoteConfigManager").addComponent<RemoteConfigManager>().showAd = showAd;
        buildAdsmanager(scene.createObject("Adsmanager"));
        extraSplash(scene);
    }

    AdsManager& manager() { return *AdsManager::Instance; }

    void collect() {
        for (auto& line : log.takeUnread()) journal.push_back({engine.time().realtime(), std::move(line)});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0 / 60.0);
            collect();
        }
    }
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Frames until `done` holds, for steps that wait on a worker thread; false after 10 s of wall time.
    bool runUntil(const std::function<bool()>& done) {
        auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// Real times at which `line` was written, in order.
    std::vector<double> timesOf(const std::string& line) const {
        std::vector<double> at;
        for (const auto& s : journal)
            if (s.line == line) at.push_back(s.at);
        return at;
    }
    int count(const std::string& line) const { return static_cast<int>(timesOf(line).size()); }
    bool logged(const std::string& line) const { return count(line) > 0; }
    /// Lines written since the mark (an index into the journal).
    std::vector<std::string> since(std::size_t mark) const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < journal.size(); ++i) out.push_back(journal[i].line);
        return out;
    }
    int sceneIndex() { return engine.scenes().current()->buildIndex(); }

    /// Loads happen on the network's clock: let the start-up sequence finish so every unit is loaded.
    void startAndSettle() {
        start();
        run(12.0);
    }

    std::vector<std::string> banners() const { return ads->visible(engine::ads::AdFormat::Banner); }
    std::vector<std::string> mrecs() const { return ads->visible(engine::ads::AdFormat::MRec); }
    bool fullscreenShowing(engine::ads::AdFormat format) const {
        return ads->showing() && ads->showing()->format == format;
    }
};

/// Records the labels the ad manager raises for analytics.
class ImpressionRecorder : public engine::Trackable {
public:
    ImpressionRecorder() { AdsManager::AdImpression_FireBaseEvent.subscribe(this, &ImpressionRecorder::heard); }
    ~ImpressionRecorder() override { AdsManager::AdImpression_FireBaseEvent.unsubscribe(this, &ImpressionRecorder::heard); }
    std::vector<std::string> labels;

private:
    void heard(std::string label) { labels.push_back(std::move(label)); }
};

}  // namespace servicestest
