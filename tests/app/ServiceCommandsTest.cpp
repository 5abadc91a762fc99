/*
 * Checks that the settle command holds a script back until the remote fetch has finished, or gives
 * up at its time limit. SetUp puts a real HttpRemoteConfigService, pointed at a local test server,
 * into an engine with one empty scene. Each test sets the server's behaviour, starts a fetch, and
 * then run() steps frames until the command says it is over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Console.h"
#include "app/commands/ServiceCommands.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/remoteconfig/HttpRemoteConfigService.h"
#include "tests/prefs/TempDir.h"
#include "tests/support/HttpTestServer.h"

namespace apptest {
namespace {

using engine::remoteconfig::HttpRemoteConfigService;

/// The settle command over a real remote configuration service and a local server.
class Settle : public ::testing::Test {
protected:
    prefstest::TempDir data;
    // Declared before the engine, so it is still there when the engine and its services are
    // destroyed.
    testsupport::HttpTestServer server;
    engine::Log log{engine::Log::Echo::None};
    engine::Engine engine{log};
    std::vector<std::string> printed;
    app::Console console{[this](const std::string& line) { printed.push_back(line); }};
    // Not owned: the engine's service registry holds the object.
    HttpRemoteConfigService* remote = nullptr;

    void SetUp() override {
        engine.services().add(std::make_unique<engine::Application>(log));
        engine::remoteconfig::RemoteConfigSettings settings;
        settings.url = server.url();
        // Both limits lie far beyond the 0.5 s given to settle below, so it is the command's bound
        // that ends the wait, not the fetch timing out.
        settings.stallSeconds = 30.0;
        settings.totalTimeoutSeconds = 30.0;
        remote = &engine.services().add(std::make_unique<HttpRemoteConfigService>(engine, settings, data.path()));
        engine.scenes().registerScene(0, "Splash", [](engine::Scene&) {});
        ASSERT_TRUE(engine.loadSceneNow(0));
        app::addServiceCommands(console, engine);
    }
    /// Runs the command's frames until it is over, as the script runner does.
    void run(const std::string& line) {
        app::CommandResult result = console.execute(line);
        // The command returns at once with a condition to poll. An empty one could not be called
        // in the loop below.
        ASSERT_TRUE(result.until);
        while (!result.until()) engine.runFrame(1.0 / 60.0);
    }
};

TEST_F(Settle, WaitsUntilTheFetchHasComeBack) {
    server.answer(200, R"({"ShowAdsAndroid": true})");
    remote->fetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    run("settle");
    EXPECT_EQ(printed, std::vector<std::string>{"settle: done"});
    EXPECT_TRUE(remote->getBool("ShowAdsAndroid", false)) << "the answer was applied before the next line";
    EXPECT_FALSE(console.anyFailed());
}

TEST_F(Settle, GivesUpAtItsBoundWhileAFetchIsStillStalled) {
    server.stallAfter("");
    remote->fetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    run("settle 0.5");
    // The fetch is still pending here, so the command itself must report the failure and mark the
    // console as failed.
    EXPECT_EQ(printed, std::vector<std::string>{"error: the services are still busy after 0.5 s"});
    EXPECT_TRUE(console.anyFailed());
}

}  // namespace
}  // namespace apptest
