/*
 * Checks that the game's analytics calls end up as JSON lines in a file, and that a file which
 * cannot be written costs one log line. The Analytics tests start the splash scene with a
 * FireBaseManager and a JsonlAnalyticsService, call the manager and read the file back through
 * events(). Settings have to be changed before the service is built, because they are passed to
 * its constructor. The AnalyticsFile tests drive the service without the game's scenes, one engine
 * per session, over folders that refuse writes or already hold a session's events.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "PluginExtras/Scripts/FireBaseManager.h"
#include "platform/analytics/JsonlAnalyticsService.h"
#include "tests/PluginExtras/ServicesFixture.h"
#include "tests/prefs/TempDir.h"
#include "tests/prefs/UnprivilegedChild.h"

namespace servicestest {
namespace {

using engine::analytics::JsonlAnalyticsService;
using nlohmann::json;
using ::testing::ElementsAre;

/// The game's services with analytics writing into a fresh data folder, and an analytics manager in
/// the splash scene.
class Analytics : public ServicesFixture {
protected:
    prefstest::TempDir data;
    JsonlAnalyticsService* analytics = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        settings.analytics.dependencyCheckSeconds = 0.0;
        // buildSplash calls this while scene 0 loads, so it has to be in place before start().
        extraSplash = [](engine::Scene& scene) { scene.createObject("FireBaseManager").addComponent<FireBaseManager>(); };
    }
    void startWithAnalytics() {
        // Registered before start() so that the service exists when the splash scene's manager
        // first runs. The alias makes the same object answer for the AnalyticsService interface.
        analytics = &engine.services().add(std::make_unique<JsonlAnalyticsService>(engine, settings.analytics, data.path()));
        engine.services().alias<engine::analytics::AnalyticsService>(*analytics);
        start();
        // The wait ends once the status moves off UnavailableOther. A check that really ends in
        // UnavailableOther never moves it, so the error line ends the wait in that case.
        ASSERT_TRUE(runUntil([&] { return FireBaseManager::Instance->dependencyStatus != engine::analytics::DependencyStatus::UnavailableOther || logged("error: Could not resolve all Firebase dependencies: UnavailableOther"); }));
    }
    FireBaseManager& firebase() { return *FireBaseManager::Instance; }
    // Returns everything in the file, not just what is new since the last call. Waiting for idle
    // first keeps half-written lines out of the parse, which throws on malformed JSON.
    std::vector<json> events() {
        EXPECT_TRUE(runUntil([&] { return analytics->idle(); }));
        std::vector<json> out;
        std::ifstream in(analytics->file());
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
};

TEST_F(Analytics, EventsAreWrittenWhileTheDependencyCheckIsStillPending) {
    settings.analytics.dependencyCheckSeconds = 30.0;
    // The service is set up by hand because startWithAnalytics() would run frames until the check
    // had answered, and this test needs it unanswered.
    analytics = &engine.services().add(std::make_unique<JsonlAnalyticsService>(engine, settings.analytics, data.path()));
    engine.services().alias<engine::analytics::AnalyticsService>(*analytics);
    start();
    analytics->logEvent("early");
    // Searches the raw text because events() waits for idle, and the service is not idle while the
    // check is pending.
    auto written = [&] {
        std::ifstream in(analytics->file());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("\"early\"") != std::string::npos;
    };
    ASSERT_TRUE(runUntil(written)) << "the event waited for the check";
    EXPECT_FALSE(firebase().firebaseInitialized) << "the check is still pending";
    EXPECT_FALSE(analytics->idle());
    // 30.1 s is 1806 frames of 1/60 s, just past the 30 s check.
    run(30.1);
    EXPECT_TRUE(firebase().firebaseInitialized);
    EXPECT_TRUE(runUntil([&] { return analytics->idle(); }));
}

TEST_F(Analytics, CollectionIsSwitchedOnOnceTheDependenciesAreAvailable) {
    startWithAnalytics();
    EXPECT_TRUE(firebase().firebaseInitialized);
    EXPECT_EQ(firebase().dependencyStatus, engine::analytics::DependencyStatus::Available);
    EXPECT_TRUE(logged("Enabling data collection."));
    EXPECT_TRUE(logged("Set user properties."));
    EXPECT_TRUE(analytics->collectionEnabled());
}

TEST_F(Analytics, ALevelStartIsOneEventWithTheGameNameTheModeAndTheLevel) {
    startWithAnalytics();
    std::size_t mark = journal.size();
    firebase().AnalyticsLevelStart("loop_rush", "both", 3);
    // Moves the new log lines into the journal without running a frame, so since(mark) sees the
    // call's own line and nothing a frame might add.
    collect();
    EXPECT_THAT(since(mark), ElementsAre("Logging a level up event."));
    auto all = events();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]["event"], "level_start");
    // The game name and the mode are both sent as "level_name". The parameters are an array of
    // name and value pairs, so both survive in order, where an object with a repeated key would
    // keep one.
    EXPECT_EQ(all[0]["params"], json::parse(R"([{"name":"level_name","value":"loop_rush"},
                                                {"name":"level_name","value":"both"},
                                                {"name":"level","value":3}])"));
}

TEST_F(Analytics, EachOperationLogsItsStandardEvent) {
    startWithAnalytics();
    firebase().AnalyticsLevelComplete("loop_rush", "both", 4);
    firebase().AnalyticsLevelFail("loop_rush", "both", 5);
    firebase().AnalyticsLevelFail(6);
    firebase().AnalyticsModeStart("loop_rush", "night");
    firebase().AnalyticsSessionStart();
    firebase().AnalyticsScore(12.5f);
    firebase().AnalyticsProgress();
    auto all = events();
    std::vector<std::string> names;
    for (const auto& e : all) names.push_back(e["event"]);
    // Both forms of AnalyticsLevelFail log "level_end"; the one that takes only a level sends that
    // single parameter, as the check of all[2] shows.
    EXPECT_THAT(names, ElementsAre("level_up", "level_end", "level_end", "level_start", "app_open", "post_score", "progress"));
    EXPECT_EQ(all[2]["params"], json::parse(R"([{"name":"level","value":6}])"));
    EXPECT_EQ(all[5]["params"][0]["value"], 12.5);
    // 12.5 is exact in single precision, but 0.4f widens to about 0.40000000596, so comparing with
    // the double 0.4 would fail.
    EXPECT_EQ(all[6]["params"][0]["value"].get<double>(), static_cast<double>(0.4f)) << "the single-precision 0.4 widened";
}

TEST_F(Analytics, AnMrecShownIsOneAdImpressionAndNoneWhileTheManagerIsDisabled) {
    startWithAnalytics();
    run(12.0);
    ads->closeFullscreen();  // the start-up's app-open ad; its close brings banner 0 back
    frames(2);
    (void)events();
    // The events() call before this has waited for idle, so no start-up event is still to be
    // written when the file is emptied. From here on the file counts only what this test causes.
    std::filesystem::resize_file(analytics->file(), 0);
    manager().Show_mRecBanner();
    auto shown = events();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["event"], "ad_impression");
    EXPECT_EQ(shown[0]["params"], json::parse(R"([{"name":"ad_format","value":"MRect"}])"));

    firebase().setEnabled(false);
    manager().Show_mRecBanner();
    // The file is read from its start again, so the one event is the impression from before the
    // manager was disabled.
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(Analytics, UnavailableDependenciesAreLoggedOnceAndEventsStillGoToTheSdk) {
    settings.analytics.dependencyStatus = engine::analytics::DependencyStatus::UnavailableMissing;
    startWithAnalytics();
    EXPECT_EQ(count("error: Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(firebase().firebaseInitialized);
    firebase().AnalyticsLevelStart("loop_rush", "both", 1);
    // The event reaches the file although firebaseInitialized is false: the manager does not hold
    // events back after a failed check.
    EXPECT_EQ(events().size(), 1u);
}

TEST_F(Analytics, ASecondManagerDestroysItself) {
    startWithAnalytics();
    FireBaseManager* first = &firebase();
    engine.scenes().current()->createObject("Another").addComponent<FireBaseManager>();
    // Gives the second manager frames in which to start, find the first one in place and have its
    // object removed.
    frames(2);
    EXPECT_EQ(&firebase(), first);
    EXPECT_EQ(engine.scenes().findPath("Another"), nullptr);
}

/// The sink alone, on a data folder the test spoils.
class AnalyticsFile : public ::testing::Test {
protected:
    prefstest::TempDir data;
    engine::Log log{engine::Log::Echo::None};

    /// Logs `events` events through a fresh service; returns the drop notices written.
    static int dropNotices(const engine::Log& from) {
        // Matches on part of the line, so the rest of the notice may vary. Reading the tail takes
        // nothing out of the log, so the count can be repeated.
        int n = 0;
        for (const auto& line : from.tail()) n += line.find("analytics: cannot write") != std::string::npos ? 1 : 0;
        return n;
    }
    // One call is one session, with its own engine and service. The wait for idle lets each event
    // be written or dropped before the service is destroyed. No frame is run, so the writing does
    // not depend on the game loop.
    static void logEvents(engine::Log& into, const std::filesystem::path& folder, int events) {
        engine::Engine engine(into);
        JsonlAnalyticsService service(engine, {}, folder);
        for (int i = 0; i < events; ++i) service.logEvent("level_start", {{"level", std::int64_t{i}}});
        while (!service.idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

TEST_F(AnalyticsFile, OnAFullDiskEventsAreDroppedWithOneLogLinePerSession) {
    // On Linux /dev/full opens normally and fails each write with "no space left", so this reaches
    // the write error and not the open error.
    std::filesystem::create_symlink("/dev/full", data / JsonlAnalyticsService::kFileName);
    logEvents(log, data.path(), 20);
    EXPECT_EQ(dropNotices(log), 1);
    // A second log keeps the sessions apart; in a shared one the count would be 2.
    engine::Log nextSession{engine::Log::Echo::None};
    logEvents(nextSession, data.path(), 3);
    EXPECT_EQ(dropNotices(nextSession), 1);
}

TEST_F(AnalyticsFile, WhereTheFileCannotBeOpenedEventsAreDroppedWithOneLogLine) {
    // A directory under the file's name makes opening it for writing fail, whatever the user's
    // rights.
    std::filesystem::create_directory(data / JsonlAnalyticsService::kFileName);
    logEvents(log, data.path(), 5);
    EXPECT_EQ(dropNotices(log), 1);
}

TEST_F(AnalyticsFile, InAReadOnlyFolderEventsAreDroppedWithOneLogLine) {
    std::filesystem::path folder = data / "readonly";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // Root ignores the folder's 0555 mode, so the attempt runs without privileges. Expectations
    // failing in a child process would not reach this one, so the findings come back as text, and
    // an empty text means that both held.
    std::string report = prefstest::runUnprivileged(data.path(), [&] {
        engine::Log childLog{engine::Log::Echo::None};
        logEvents(childLog, folder, 5);
        prefstest::Findings findings;
        findings.expect(dropNotices(childLog) == 1, "one drop notice, got " + std::to_string(dropNotices(childLog)));
        findings.expect(!std::filesystem::exists(folder / JsonlAnalyticsService::kFileName), "no file was made");
        return findings.text();
    });
    EXPECT_EQ(report, "");
}

TEST_F(AnalyticsFile, EventsAreAppendedAcrossSessions) {
    logEvents(log, data.path(), 2);
    logEvents(log, data.path(), 3);
    std::ifstream in(data / JsonlAnalyticsService::kFileName);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off a bad line parses to a discarded value, so the loop goes on
        // and reports each bad line with its text.
        EXPECT_FALSE(json::parse(line, nullptr, false).is_discarded()) << line;
        ++lines;
    }
    // Two events and then three: a second session that truncated the file would leave 3 lines.
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(dropNotices(log), 0);
}

}  // namespace
}  // namespace servicestest
