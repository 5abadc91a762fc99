/*
 * Runs the game's remote configuration against a local HTTP server and checks which source the
 * switches end up with: a fresh answer, the cache of an earlier run, or the defaults. A test first
 * arranges the server, the settings and the flags, then calls launch(), which builds a new engine
 * over the same data folder, and then settle(), which runs frames until the fetch is over. Calling
 * launch() again plays the next run of the game, with the folder carrying the cache and the player
 * id across. The log line written for each answer tells which source was used.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "PluginExtras/Scripts/RemoteConfigManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/remoteconfig/HttpRemoteConfigService.h"
#include "tests/prefs/TempDir.h"
#include "tests/support/HttpTestServer.h"

namespace servicestest {
namespace {

using engine::remoteconfig::HttpRemoteConfigService;
using testsupport::HttpTestServer;

// These three lines have to match the manager's log text exactly, since logCount() compares whole
// lines.
const char* kDefaultLog = "No settings loaded this session and no local cache file exists; using default values.";
const char* kCachedLog = "No settings loaded this session; using cached values from a previous session.";
const char* kRemoteLog = "New settings loaded this session; update values accordingly.";

/// An engine with the remote configuration service of the game, fetching from a local test server
/// into a fresh data folder, and a splash scene (0) with one manager; the menu (1) may hold a second.
class RemoteConfig : public ::testing::Test {
protected:
    prefstest::TempDir data;
    HttpTestServer server;
    engine::Log log{engine::Log::Echo::None, 100000};
    // Declared after the folder, the server and the log, so it is destroyed before them; it writes
    // to the log and its service was given the folder's path.
    std::unique_ptr<engine::Engine> engine;
    engine::remoteconfig::RemoteConfigSettings settings;
    // Copied to the manager when the splash scene is built, so it has to be filled before
    // launch().
    std::vector<std::string> fetchScenes;
    // Read when the menu is loaded, not at launch.
    bool duplicateInMenu = false;
    bool online = true;
    HttpRemoteConfigService* service = nullptr;

    void SetUp() override {
        settings.url = server.url();
        settings.connectTimeoutSeconds = 2.0;
        // Kept well below the 15 s after which settle() gives up, so that a fetch that hangs ends
        // as a failed fetch and not as a test timeout.
        settings.totalTimeoutSeconds = 4.0;
        settings.stallSeconds = 1.0;
        settings.initializeSeconds = 0.0;
    }

    /// A fresh engine (a new run of the game) over the same data folder, on the splash scene.
    void launch() {
        // The old engine goes first. Assigning the new one directly would build it while the old
        // engine and its manager were still alive.
        engine.reset();
        log.takeUnread();
        engine = std::make_unique<engine::Engine>(log);
        auto& app = engine->services().add(std::make_unique<engine::Application>(log));
        app.forceReachability(engine::Reachability::ViaLocalNetwork);
        // Set before the scene loads, so the manager finds the connection state in place when it
        // starts.
        app.setOffline(!online);
        service = &engine->services().add(std::make_unique<HttpRemoteConfigService>(*engine, settings, data.path()));
        engine->services().alias<engine::remoteconfig::RemoteConfigService>(*service);
        engine->scenes().registerScene(0, "Splash", [this](engine::Scene& scene) {
            auto& remote = scene.createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
            remote.fetchData_SceneNames = fetchScenes;
        });
        engine->scenes().registerScene(1, "Menu", [this](engine::Scene& scene) {
            if (duplicateInMenu) scene.createObject("RemoteConfigManager").addComponent<RemoteConfigManager>();
        });
        // Loads the scene but runs no frame, so a test can still preset the manager's switches
        // before settle() lets it fetch.
        ASSERT_TRUE(engine->loadSceneNow(0));
    }

    void frame() { engine->runFrame(1.0 / 60.0); }
    /// Frames until the service is idle after having answered: the game goes on meanwhile.
    void settle() {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The service is also idle before anything has been asked of it. Without this first frame,
        // in which the manager starts its fetch, the loop could end at once.
        frame();
        while (!service->idle() && std::chrono::steady_clock::now() < giveUp) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One frame beyond idle, for whatever the answer still has to set off.
        frame();
        ASSERT_TRUE(service->idle()) << "the fetch never came back";
    }
    // Valid only while a manager lives; the test that destroys it asks Instance() directly.
    RemoteConfigManager& manager() { return *RemoteConfigManager::Instance(); }
    bool logged(const std::string& line) const { return log.contains(line); }
    int logCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.tail()) n += l == line ? 1 : 0;
        return n;
    }
    // Makes the cache through a complete successful run, so the file has the service's own format.
    // The server goes on giving this good answer afterwards, so a fault has to be arranged after
    // this call.
    void seedCache(bool showAds) {
        server.answer(200, nlohmann::json{{"ShowAdsAndroid", showAds}}.dump());
        launch();
        settle();
        ASSERT_TRUE(std::filesystem::exists(data / HttpRemoteConfigService::kCacheFile));
        log.takeUnread();
    }
};

TEST_F(RemoteConfig, ARemoteAnswerSetsTheSwitchFromItsKeyAndIsCached) {
    for (bool value : {true, false}) {
        server.answer(200, nlohmann::json{{"ShowAdsAndroid", value}, {"other", 3}}.dump());
        launch();
        // Starts from the opposite value, so the expected one can only come from the answer. In
        // the second pass the folder also holds a cached true, which the answer false has to
        // replace.
        manager().showAd = !value;
        settle();
        EXPECT_EQ(manager().showAd, value);
        EXPECT_TRUE(logged(kRemoteLog));
        std::ifstream cached(data / HttpRemoteConfigService::kCacheFile);
        EXPECT_EQ(nlohmann::json::parse(cached)["ShowAdsAndroid"], value);
    }
}

TEST_F(RemoteConfig, ARemoteAnswerWithoutTheKeySwitchesAdsOff) {
    server.answer(200, R"({"SomethingElse": true})");
    launch();
    // Preset to true so that the missing key is seen to switch ads off, not to leave the switch
    // alone.
    manager().showAd = true;
    settle();
    EXPECT_FALSE(manager().showAd);
    EXPECT_TRUE(logged(kRemoteLog));
}

TEST_F(RemoteConfig, TheFetchSignsInAnonymouslyAndSendsTheAttributeRecords) {
    server.answer(200, "{}");
    launch();
    settle();
    auto request = nlohmann::json::parse(server.lastRequestBody());
    EXPECT_EQ(request["user"], (nlohmann::json{{"expansionFlag", false}}));
    EXPECT_EQ(request["app"], (nlohmann::json{{"level", 0}, {"score", 0}, {"appVersion", ""}}));
    std::string player = request["playerId"];
    EXPECT_TRUE(engine::remoteconfig::PlayerIdentity::wellFormed(player)) << player;
    // The second launch has a new engine and a new service, so the player id has to outlive both.
    launch();
    settle();
    EXPECT_EQ(nlohmann::json::parse(server.lastRequestBody())["playerId"], player) << "the same player next run";
}

// One way for a fetch to fail. The name becomes the end of the test's name, so it must be unique
// and made of letters and digits. arrange has to run before launch(), which passes the settings to
// the service.
struct Fault {
    const char* name;
    std::function<void(HttpTestServer&, engine::remoteconfig::RemoteConfigSettings&)> arrange;
};

class ServerFault : public RemoteConfig, public ::testing::WithParamInterface<Fault> {};

TEST_P(ServerFault, WithoutACacheFallsBackToTheDefaults) {
    GetParam().arrange(server, settings);
    launch();
    settle();
    EXPECT_TRUE(manager().showAd);
    EXPECT_TRUE(manager().showCutScene);
    EXPECT_TRUE(manager().skipSelectionScreens);
    EXPECT_TRUE(logged(kDefaultLog));
    EXPECT_FALSE(logged(kRemoteLog));
    // A failed answer must not leave a cache file, or the next run would take it for good values.
    EXPECT_FALSE(std::filesystem::exists(data / HttpRemoteConfigService::kCacheFile));
}

TEST_P(ServerFault, WithACacheKeepsTheSwitchesAndSaysSo) {
    seedCache(false);
    GetParam().arrange(server, settings);
    launch();
    manager().showAd = false;
    settle();
    EXPECT_FALSE(manager().showAd) << "a cached result changes no switch";
    // The fallback to the defaults sets this switch to true, so false shows that it was not taken.
    EXPECT_FALSE(manager().showCutScene);
    EXPECT_TRUE(logged(kCachedLog));
    EXPECT_FALSE(logged(kDefaultLog));
    // The argument true is what getBool gives when it has no value, so false has to come from the
    // cache.
    EXPECT_FALSE(service->getBool("ShowAdsAndroid", true)) << "the cached values are the service's values";
}

// Ten faults through two tests make twenty cases. Several bodies say ShowAdsAndroid is true, the
// opposite of the seeded cache, so using any part of a refused answer would show. 1e999 is
// well-formed JSON, but no finite double can hold it.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerFault,
    ::testing::Values(
        Fault{"Refused", [](HttpTestServer&, auto& s) { s.url = HttpTestServer::refusingUrl(); }},
        Fault{"StallsMidResponse", [](HttpTestServer& h, auto&) { h.stallAfter(R"({"ShowAdsAndroid": tr)"); }},
        Fault{"Http500", [](HttpTestServer& h, auto&) { h.answer(500, R"({"ShowAdsAndroid": true})"); }},
        Fault{"EmptyBody", [](HttpTestServer& h, auto&) { h.answer(200, ""); }},
        Fault{"GarbageBody", [](HttpTestServer& h, auto&) { h.answer(200, "<html>\x01\xff not json"); }},
        Fault{"JsonButNotAnObject", [](HttpTestServer& h, auto&) { h.answer(200, "[true]"); }},
        Fault{"NestedTooDeep", [](HttpTestServer& h, auto&) {
                  // The switch comes before the 20000 nested arrays, so a good key at the front
                  // does not save a body that is refused further on.
                  h.answer(200, R"({"ShowAdsAndroid": true, "x": )" + std::string(20000, '[') + std::string(20000, ']') + "}");
              }},
        Fault{"NumberOutOfRange", [](HttpTestServer& h, auto&) { h.answer(200, R"({"ShowAdsAndroid": true, "x": 1e999})"); }},
        Fault{"NoUrlConfigured", [](HttpTestServer&, auto& s) { s.url.clear(); }},
        Fault{"NotAWebUrl", [](HttpTestServer&, auto& s) { s.url = "file:///etc/passwd"; }}),
    [](const ::testing::TestParamInfo<Fault>& fault) { return std::string(fault.param.name); });

TEST_F(RemoteConfig, NoUrlMeansNoRequestAtAllAndOneLineAtStartInsteadOfAnErrorAtEachFetch) {
    settings.url.clear();
    fetchScenes = {"Menu"};
    launch();
    settle();
    ASSERT_TRUE(engine->loadSceneNow(1));
    settle();
    EXPECT_EQ(server.requestCount(), 0);
    // One fetch comes from the manager's start and one from loading the listed menu.
    EXPECT_EQ(logCount(kDefaultLog), 2) << "both fetches were answered";
    std::vector<std::string> aboutTheUrl;
    // Gathers each line that mentions a URL, so an error repeated at each fetch would make the
    // list longer than one.
    for (const std::string& line : log.tail())
        if (line.find("URL") != std::string::npos) aboutTheUrl.push_back(line);
    EXPECT_THAT(aboutTheUrl, ::testing::ElementsAre("remote config: no URL is configured; the switches come from the "
                                                    "cache or the defaults"));
}

TEST_F(RemoteConfig, ACacheNestedTooDeepIsNoCache) {
    settings.url = HttpTestServer::refusingUrl();
    // Written by hand before launch(). With the server refusing, only the cache or the defaults
    // are left, and showAd ending up true against the file's false shows that the file was passed
    // over whole.
    std::ofstream(data / HttpRemoteConfigService::kCacheFile)
        << R"({"ShowAdsAndroid": false, "x": )" << std::string(20000, '[') << std::string(20000, ']') << "}";
    launch();
    settle();
    EXPECT_TRUE(logged(kDefaultLog));
    EXPECT_TRUE(manager().showAd);
}

TEST_F(RemoteConfig, OfflineTheManagerSkipsSignInButStillFetches) {
    online = false;
    server.answer(200, R"({"ShowAdsAndroid": false})");
    launch();
    settle();
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_EQ(server.requestCount(), 1) << "the service decides what a fetch without sign-in does";
}

TEST_F(RemoteConfig, AListedSceneFetchesOncePerListing) {
    fetchScenes = {"Menu", "Gameplay", "Menu"};
    server.answer(200, R"({"ShowAdsAndroid": true})");
    launch();
    settle();
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(engine->loadSceneNow(1));
    settle();
    // The start fetches once and the menu, listed twice, adds two: 1 + 2 = 3. "Gameplay" is never
    // loaded, so it adds none.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(logCount(kRemoteLog), 3);
}

TEST_F(RemoteConfig, ADuplicateManagerDestroysItselfAndFetchesNothing) {
    duplicateInMenu = true;
    server.answer(200, R"({"ShowAdsAndroid": true})");
    launch();
    settle();
    RemoteConfigManager* live = &manager();
    ASSERT_TRUE(engine->loadSceneNow(1));
    settle();
    EXPECT_EQ(&manager(), live);
    EXPECT_EQ(server.requestCount(), 1) << "no extra fetch answers into the destroyed duplicate";
    EXPECT_EQ(logCount(kRemoteLog), 1);
    int managers = 0;
    engine->scenes().walk([&](engine::SceneObject& o) {
        managers += o.getComponent<RemoteConfigManager>() ? 1 : 0;
        return true;
    });
    EXPECT_EQ(managers, 1);
}

TEST_F(RemoteConfig, AManagerDestroyedWhileItsFetchRunsIsNotTouchedByTheAnswer) {
    // Keeps the fetch in flight for about the one second of stallSeconds, long enough to destroy
    // the manager in the middle of it.
    server.stallAfter("{");
    launch();
    frame();
    engine->scenes().findPath("RemoteConfigManager")->destroy();
    frame();
    settle();  // the stalled fetch gives up and answers to no one
    EXPECT_FALSE(RemoteConfigManager::Instance());
    // A living manager logs this line when a fetch fails without a cache, so its absence shows
    // that the failure reached no manager.
    EXPECT_FALSE(logged(kDefaultLog));
}

}  // namespace
}  // namespace servicestest
