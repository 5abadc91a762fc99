/*
 * Drives the game's text console, its script runner and its on-screen overlay against a small live
 * engine. Commands go in as text, and results are read from the lines the console hands to its
 * sink or from counters on probe components in a loaded scene. Scripts and key presses also need
 * frames, which the tests run themselves. The overlay tests read back the drawn items, so they
 * check what a player would see and not the overlay's inner state.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Console.h"
#include "app/ConsoleOverlay.h"
#include "app/ScriptRunner.h"
#include "app/commands/CoreCommands.h"
#include "platform/core/MulticastEvent.h"
#include "platform/input/Input.h"
#include "tests/core/EngineFixture.h"

using namespace enginetest;

namespace {

/// Counts back-key presses it sees and exposes one bound operation.
class Probe : public engine::Component {
public:
    Probe() {
        bind("Add", &Probe::Add);
        bind("Fail", &Probe::Fail);
    }
    void Add(int n) { total += n; }
    // Throws an int, which does not derive from std::exception, so the console has to cope with an
    // exception that carries no message.
    void Fail() { throw 42; }
    void Update() override {
        // Polled once per update, so a press that lasted two frames would be counted twice.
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
        // B is created inactive and A active, which lets the tests tell a lookup by path from one
        // by scene order, and gives the tree something other than default flags to print.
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
        // Each pass runs lines up to the next wait, then supplies one frame and tells the runner
        // how much time it covered. Lines after the last wait run in the final runUntilWait(),
        // which finishes the script without costing another frame.
        for (runner.runUntilWait(); !runner.finished(); runner.runUntilWait()) {
            engine.runFrame(1.0 / 60.0);
            runner.frameElapsed(1.0 / 60.0);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ConsoleTest, CallReachesABoundOperationByPathOrTheFirstInSceneOrder) {
    // A path reaches B although it is inactive, while `*` settles on A, which comes first. The
    // different amounts, 5 and 2, show which probe each call reached.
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
                          Case{"raise NoSuchEvent", "error: no event 'NoSuchEvent'"},
                          Case{"call Root/A Fail", "error: unknown exception"}}) {
        // The sink only appends, so it is emptied for each case; the comparison then also proves
        // that a failure prints exactly one line.
        out.clear();
        console.execute(c.line);
        EXPECT_EQ(out, (std::vector<std::string>{c.error})) << c.line;
    }
    // The failure mark stays set for the run, yet the next valid command still works and prints
    // its value.
    EXPECT_TRUE(console.anyFailed());
    out.clear();
    console.execute("static timescale");
    EXPECT_EQ(out, (std::vector<std::string>{"timescale = 1.00"}));
}

TEST_F(ConsoleTest, TheBackKeyGoesDownInTheNextFrameOnly) {
    console.execute("key back");
    // The command only schedules the press: nothing is counted until a frame runs. The three
    // further frames show that the key does not stay down.
    EXPECT_EQ(first->backPresses, 0);
    frames(1);
    EXPECT_EQ(first->backPresses, 1);
    frames(3);
    EXPECT_EQ(first->backPresses, 1);
}

TEST_F(ConsoleTest, ScriptsWaitFramesAndRealSecondsBeforeTheNextLine) {
    int taken = runScript("frames 3\n# a comment\n\nwait 0.5\ncall Root/A Add 1\n");
    // At 1/60 s a frame, "frames 3" takes 3 and "wait 0.5" takes 30. The comment, the blank line
    // and the final call take none.
    EXPECT_EQ(taken, 3 + 30);
    EXPECT_EQ(first->total, 1);
}

TEST_F(ConsoleTest, TreeShowsTheHierarchyWithOwnActiveFlagsAndTags) {
    console.execute("tree Root");
    EXPECT_EQ(out, (std::vector<std::string>{"Root active=1 tag=Untagged", "  A active=1 tag=Untagged",
                                              "  B active=0 tag=hidden"}));
}

TEST_F(ConsoleTest, LogPrintsOnlyTheLinesSinceTheLastLog) {
    // The first call uses up whatever the fixture's setup has logged. Of the two calls after the
    // write, only the first has something to print, so a single line is expected.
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
    // The backspace turns "77" into "7", the next character makes it "77" again, and the newline
    // runs the line. Text typed without a newline only waits on the prompt.
    overlay.typed("\b7\n");  // the last 7 rubbed out and typed again
    EXPECT_EQ(first->total, 77);
    overlay.setOpen(true);
    engine::UiDrawList items;
    overlay.draw(items, {1280.0f, 720.0f});
    ASSERT_FALSE(items.empty());
    // The prompt is the last item drawn, and it is empty again because running a line clears it.
    EXPECT_EQ(items.back().text, "> _");
}

/// What the open panel shows: the output rows top to bottom, and the note on the prompt row.
struct Shown {
    std::vector<std::string> rows;
    std::string note;
};

// Draws the overlay and sorts its text by alignment: right-aligned text is the note, the rest are
// rows in drawing order. The prompt is checked and then removed, so callers compare output rows
// only.
Shown shown(const app::ConsoleOverlay& overlay) {
    engine::UiDrawList items;
    overlay.draw(items, {1280.0f, 720.0f});
    Shown s;
    for (const auto& item : items) {
        // Items without text are no rows. Below, only the chosen branch of the conditional is
        // evaluated, so a note does not add an empty row.
        if (item.text.empty()) continue;
        (item.align == engine::TextAlign::Right ? s.note : s.rows.emplace_back()) = item.text;
    }
    EXPECT_TRUE(!s.rows.empty() && s.rows.back().starts_with("> ")) << "the prompt is the last row";
    if (!s.rows.empty()) s.rows.pop_back();
    return s;
}

std::vector<std::string> numbered(int first, int last) {
    std::vector<std::string> lines;
    for (int i = first; i <= last; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

class ConsoleScrollback : public ConsoleTest {
protected:
    app::ConsoleOverlay overlay{console};

    void SetUp() override {
        ConsoleTest::SetUp();
        overlay.setOpen(true);
        for (const auto& line : numbered(0, 39)) overlay.appendOutput(line);
    }
};

TEST_F(ConsoleScrollback, PagesAndLinesGoBackThroughTheOutputAndStopAtEitherEnd) {
    EXPECT_EQ(shown(overlay).rows, numbered(26, 39));
    EXPECT_EQ(shown(overlay).note, "");
    overlay.scrollPages(1);
    EXPECT_EQ(shown(overlay).rows, numbered(13, 26)) << "a page keeps the line at the edge in view";
    EXPECT_EQ(shown(overlay).note, "13 newer lines below (PageDown)");
    overlay.scrollPages(5);
    EXPECT_EQ(shown(overlay).rows, numbered(0, 13)) << "the oldest line can be read";
    overlay.scrollLines(-1);
    EXPECT_EQ(shown(overlay).rows, numbered(1, 14));
    overlay.scrollPages(-9);
    EXPECT_EQ(shown(overlay).rows, numbered(26, 39));
    EXPECT_EQ(overlay.scrolledBack(), 0u);
}

TEST_F(ConsoleScrollback, NewOutputKeepsAScrolledViewStillAndRunningALineShowsTheNewest) {
    overlay.scrollLines(5);
    overlay.appendOutput("line 40");
    EXPECT_EQ(shown(overlay).rows, numbered(21, 34));
    EXPECT_EQ(shown(overlay).note, "6 newer lines below (PageDown)");
    overlay.typed("static timescale\n");
    Shown now = shown(overlay);
    ASSERT_EQ(now.rows.size(), app::ConsoleOverlay::kShownLines);
    // The last row is the overlay's echo of the typed line. The command's result goes to the
    // console's sink, which here is the fixture's vector and not the overlay.
    EXPECT_EQ(now.rows.back(), "> static timescale");
    EXPECT_EQ(now.note, "");
}

TEST_F(ConsoleScrollback, TheHistoryKeepsTheNewestLinesAndAShortOneDoesNotScroll) {
    const int total = static_cast<int>(app::ConsoleOverlay::kHistoryLines) + 500;
    for (const auto& line : numbered(40, total - 1)) overlay.appendOutput(line);
    overlay.scrollPages(100000);
    EXPECT_EQ(shown(overlay).rows.front(), "line 500");

    app::ConsoleOverlay fresh(console);
    fresh.setOpen(true);
    for (const auto& line : numbered(0, 4)) fresh.appendOutput(line);
    // Five lines fit in the panel, so there is nothing to scroll to and the offset stays 0.
    fresh.scrollPages(1);
    EXPECT_EQ(fresh.scrolledBack(), 0u);
    EXPECT_EQ(shown(fresh).rows, numbered(0, 4));
}

/// Counts what a named event brings.
struct Tally {
    int sum = 0;
    void onCount(int n) { sum += n; }
};

TEST_F(ConsoleTest, RaisingAnEventThatNoLongerExistsIsAnError) {
    // Declared outside the block so that the subscriber outlives the event, and its sum can be
    // checked after the event is gone.
    Tally tally;
    {
        // Registered under a dotted name but raised by its last part. Leaving the block destroys
        // the event, and the name must vanish with it, or the second raise would reach a dead
        // object.
        engine::MulticastEvent<int> event("Scoped.GoneEvent");
        event.subscribe(&tally, &Tally::onCount);
        console.execute("raise GoneEvent 4");
        EXPECT_EQ(tally.sum, 4);
    }
    console.execute("raise GoneEvent 4");
    EXPECT_EQ(out, (std::vector<std::string>{"error: no event 'GoneEvent'"}));
    EXPECT_EQ(tally.sum, 4);
}

}  // namespace
