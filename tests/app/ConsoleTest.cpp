#include <gtest/gtest.h>

#include <sstream>

#include "app/Console.h"
#include "app/ConsoleOverlay.h"
#include "app/ScriptRunner.h"
#include "app/commands/CoreCommands.h"
#include "platform/input/Input.h"
#include "tests/core/EngineFixture.h"

using namespace enginetest;

namespace {

/// Counts back-key presses it sees and exposes one bound operation.
class Probe : public engine::Component {
public:
    Probe() { bind("Add", &Probe::Add); }
    void Add(int n) { total += n; }
    void Update() override {
        if (engine().get<engine::Input>().backPressed()) ++backPresses;
    }
    int total = 0;
    int backPresses = 0;
};

class ConsoleTest : public EngineFixture {
protected:
    std::vector<std::string> out;
    app::Console console{[this](const std::string& line) { out.push_back(line); }};
    Probe* first = nullptr;
    Probe* second = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        engine.services().add(std::make_unique<engine::Input>());
        app::addCoreCommands(console, engine);
        load([this](engine::Scene& s) {
            engine::SceneObject& root = s.createObject("Root");
            first = &root.createChild("A").addComponent<Probe>();
            second = &root.createChild("B", false).addComponent<Probe>();
            root.child(1)->setTag("hidden");
        });
    }
    /// Runs a script the way the headless runner does and returns the frames it took.
    int runScript(const std::string& text) {
        app::ScriptRunner runner(console, std::make_unique<std::istringstream>(text));
        int frames = 0;
        for (runner.runUntilWait(); !runner.finished(); runner.runUntilWait()) {
            engine.runFrame(1.0 / 60.0);
            runner.frameElapsed(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ConsoleTest, CallReachesABoundOperationByPathOrTheFirstInSceneOrder) {
    console.execute("call Root/B Add 5");
    console.execute("call * Add 2");
    EXPECT_EQ(second->total, 5);
    EXPECT_EQ(first->total, 2);
    EXPECT_FALSE(console.anyFailed());
}

TEST_F(ConsoleTest, ErrorsPrintOneLineMarkTheRunFailedAndTheConsoleGoesOn) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {Case{"call Root/A Missing", "error: no component at 'Root/A' binds 'Missing'"},
                          Case{"call Root/A Add x", "error: argument 1 must be an integer, got 'x'"},
                          Case{"call Root/A Add", "error: expected 1 argument(s), got 0"},
                          Case{"frames -1", "error: N must be within 0..216000, got -1"},
                          Case{"key nosuchkey", "error: unknown key 'nosuchkey'"},
                          Case{"static nothing", "error: no static value 'nothing'"},
                          Case{"raise NoSuchEvent", "error: no event 'NoSuchEvent'"}}) {
        out.clear();
        console.execute(c.line);
        EXPECT_EQ(out, (std::vector<std::string>{c.error})) << c.line;
    }
    EXPECT_TRUE(console.anyFailed());
    out.clear();
    console.execute("static timescale");
    EXPECT_EQ(out, (std::vector<std::string>{"timescale = 1.00"}));
}

TEST_F(ConsoleTest, TheBackKeyGoesDownInTheNextFrameOnly) {
    console.execute("key back");
    EXPECT_EQ(first->backPresses, 0);
    frames(1);
    EXPECT_EQ(first->backPresses, 1);
    frames(3);
    EXPECT_EQ(first->backPresses, 1);
}

TEST_F(ConsoleTest, ScriptsWaitFramesAndRealSecondsBeforeTheNextLine) {
    int taken = runScript("frames 3\n# a comment\n\nwait 0.5\ncall Root/A Add 1\n");
    EXPECT_EQ(taken, 3 + 30);
    EXPECT_EQ(first->total, 1);
}

TEST_F(ConsoleTest, TreeShowsTheHierarchyWithOwnActiveFlagsAndTags) {
    console.execute("tree Root");
    EXPECT_EQ(out, (std::vector<std::string>{"Root active=1 tag=Untagged", "  A active=1 tag=Untagged",
                                              "  B active=0 tag=hidden"}));
}

TEST_F(ConsoleTest, LogPrintsOnlyTheLinesSinceTheLastLog) {
    console.execute("log");
    out.clear();
    log.write("first");
    console.execute("log");
    console.execute("log");
    EXPECT_EQ(out, (std::vector<std::string>{"log: first"}));
}

TEST_F(ConsoleTest, SplitKeepsQuotedWordsTogetherAndStopsAtAComment) {
    EXPECT_EQ(app::Console::split(R"(call "Canvas/Big Button" Click # press it)"),
              (std::vector<std::string>{"call", "Canvas/Big Button", "Click"}));
    EXPECT_TRUE(app::Console::split("   # only a comment").empty());
}

TEST_F(ConsoleTest, TheOverlayRunsTypedLinesAndEditsByCharacter) {
    app::ConsoleOverlay overlay(console);
    overlay.typed("call Root/A Add 77");
    overlay.typed("\b7\n");  // the last 7 rubbed out and typed again
    EXPECT_EQ(first->total, 77);
    overlay.setOpen(true);
    engine::UiDrawList items;
    overlay.draw(items, {1280.0f, 720.0f});
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().text, "> _");
}

}  // namespace
